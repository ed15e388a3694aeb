#include "platform/core/NameCollator.h"

#include <unicode/coll.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "platform/core/UserLocale.h"

namespace bramblet {

struct NameCollator::Impl {
  std::unique_ptr<icu::Collator> collator;
};

namespace {

std::unique_ptr<icu::Collator> makeCollator(std::string_view localeId) {
  // UserLocale gives en_US for C and POSIX, whose collation is the root one; ICU's own default
  // under C would be en_US_POSIX, which puts every capital before every small letter.
  const std::string id =
      localeId.empty() ? UserLocale::localeId("LC_COLLATE") : std::string(localeId);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(
      icu::Collator::createInstance(icu::Locale::createCanonical(id.c_str()), status));
  if (U_FAILURE(status) || !collator) {
    status = U_ZERO_ERROR;
    collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
  }
  // Secondary strength: accents count, case does not.
  collator->setStrength(icu::Collator::SECONDARY);
  collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
  return collator;
}

icu::UnicodeString unicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int>(text.size())));
}

}  // namespace

NameCollator::NameCollator(std::string_view localeId)
    : impl_(std::make_unique<Impl>(Impl{makeCollator(localeId)})) {}
NameCollator::~NameCollator() = default;
NameCollator::NameCollator(NameCollator&&) noexcept = default;
NameCollator& NameCollator::operator=(NameCollator&&) noexcept = default;

void NameCollator::appendSortKey(std::string_view name, std::string& keys) const {
  const icu::UnicodeString text = unicode(name);
  const std::size_t start = keys.size();
  int32_t room = 64;
  for (;;) {
    keys.resize(start + static_cast<std::size_t>(room));
    const int32_t length =
        impl_->collator->getSortKey(text, reinterpret_cast<uint8_t*>(keys.data() + start), room);
    if (length <= room) {
      // The key ends in a zero byte, which adds nothing to the order.
      keys.resize(start + static_cast<std::size_t>(std::max(length - 1, 0)));
      return;
    }
    room = length;
  }
}

int NameCollator::compare(std::string_view a, std::string_view b) const {
  UErrorCode status = U_ZERO_ERROR;
  return impl_->collator->compare(unicode(a), unicode(b), status);
}

}  // namespace bramblet
