#include "platform/finder/Descriptor.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace bramblet {

Descriptor Descriptor::list(std::vector<Descriptor> items) {
  Descriptor descriptor(listType);
  descriptor.storage_ = std::make_shared<const Items>(std::move(items));
  return descriptor;
}

Descriptor Descriptor::int32(std::int32_t value) {
  Descriptor descriptor(int32Type);
  descriptor.int32_ = value;
  return descriptor;
}

Descriptor Descriptor::real(double value) {
  Descriptor descriptor(doubleType);
  descriptor.double_ = value;
  return descriptor;
}

// The characters go into the same allocation as their reference count.
Descriptor Descriptor::textOfType(TypeCode type, std::string_view value) {
  if (value.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("a descriptor's text is limited to 4 GB");
  }
  Descriptor descriptor(type);
  descriptor.textLength_ = static_cast<std::uint32_t>(value.size());
  if (!value.empty()) {
    auto characters = std::make_shared_for_overwrite<char[]>(value.size());
    std::memcpy(characters.get(), value.data(), value.size());
    descriptor.storage_ = std::move(characters);
  }
  return descriptor;
}

Descriptor Descriptor::text(std::string_view value) { return textOfType(textType, value); }

Descriptor Descriptor::typeCode(TypeCode value) {
  Descriptor descriptor(typeCodeType);
  descriptor.code_ = value;
  return descriptor;
}

Descriptor Descriptor::missingValue() { return typeCode(missingValueCode); }

Descriptor Descriptor::null() { return Descriptor(nullType); }

Descriptor Descriptor::applicationBundleIdentifier(std::string_view bundleIdentifier) {
  return textOfType(bundleIdentifierType, bundleIdentifier);
}

TypeCode Descriptor::descriptorType() const { return type_; }

const Descriptor::Items* Descriptor::items() const {
  return type_ == listType ? static_cast<const Items*>(storage_.get()) : nullptr;
}

bool Descriptor::holdsText() const { return type_ == textType || type_ == bundleIdentifierType; }

int Descriptor::numberOfItems() const {
  const Items* list = items();
  return list != nullptr ? static_cast<int>(list->size()) : 0;
}

std::optional<Descriptor> Descriptor::atIndex(int index) const {
  const Items* list = items();
  if (list == nullptr || index < 1 || static_cast<std::size_t>(index) > list->size()) {
    return std::nullopt;
  }
  return (*list)[static_cast<std::size_t>(index) - 1];
}

std::int32_t Descriptor::int32Value() const {
  if (type_ == int32Type) return int32_;
  if (type_ == doubleType) {
    const double truncated = std::trunc(double_);
    if (truncated >= std::numeric_limits<std::int32_t>::min() &&
        truncated <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(truncated);
    }
  }
  return 0;
}

double Descriptor::doubleValue() const {
  if (type_ == doubleType) return double_;
  if (type_ == int32Type) return int32_;
  return 0;
}

std::optional<std::string_view> Descriptor::stringView() const {
  if (!holdsText()) return std::nullopt;
  return std::string_view(static_cast<const char*>(storage_.get()), textLength_);
}

std::optional<std::string> Descriptor::stringValue() const {
  const auto view = stringView();
  if (!view) return std::nullopt;
  return std::string(*view);
}

TypeCode Descriptor::typeCodeValue() const { return type_ == typeCodeType ? code_ : TypeCode{}; }

bool operator==(const Descriptor& a, const Descriptor& b) {
  if (a.type_ != b.type_) return false;
  if (a.holdsText()) return a.stringView() == b.stringView();
  if (const auto* items = a.items()) return a.storage_ == b.storage_ || *items == *b.items();
  if (a.type_ == Descriptor::int32Type) return a.int32_ == b.int32_;
  if (a.type_ == Descriptor::doubleType) return a.double_ == b.double_;
  if (a.type_ == Descriptor::typeCodeType) return a.code_ == b.code_;
  return true;
}

Descriptor TextPool::text(std::string_view value) {
  // Large texts would waste the rest of a block.
  if (value.empty() || value.size() > blockSize / 16) return Descriptor::text(value);
  if (blockSize - used_ < value.size()) {
    block_ = std::make_shared_for_overwrite<char[]>(blockSize);
    used_ = 0;
  }
  Descriptor descriptor(Descriptor::textType);
  descriptor.textLength_ = static_cast<std::uint32_t>(value.size());
  char* characters = block_.get() + used_;
  std::memcpy(characters, value.data(), value.size());
  descriptor.storage_ = std::shared_ptr<const void>(block_, characters);
  used_ += value.size();
  return descriptor;
}

}  // namespace bramblet
