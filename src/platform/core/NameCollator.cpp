#include "platform/core/NameCollator.h"

#include <unicode/coll.h>
#include <unicode/unistr.h>

#include <vector>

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

std::string NameCollator::sortKey(std::string_view name) const {
  const icu::UnicodeString text = unicode(name);
  std::vector<uint8_t> key(64);
  int32_t length = impl_->collator->getSortKey(text, key.data(), static_cast<int32_t>(key.size()));
  if (length > static_cast<int32_t>(key.size())) {
    key.resize(static_cast<std::size_t>(length));
    length = impl_->collator->getSortKey(text, key.data(), length);
  }
  // The key ends in a zero byte, which adds nothing to the order.
  if (length > 0) --length;
  return std::string(reinterpret_cast<const char*>(key.data()), static_cast<std::size_t>(length));
}

int NameCollator::compare(std::string_view a, std::string_view b) const {
  UErrorCode status = U_ZERO_ERROR;
  return impl_->collator->compare(unicode(a), unicode(b), status);
}

}  // namespace bramblet
