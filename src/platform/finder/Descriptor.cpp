#include "platform/finder/Descriptor.h"

#include <cmath>
#include <limits>
#include <variant>

namespace bramblet {

struct Descriptor::Contents {
  TypeCode type;
  std::variant<std::monostate, std::vector<Descriptor>, std::int32_t, double, std::string, TypeCode>
      value;
};

Descriptor::Descriptor(std::shared_ptr<const Contents> contents) : contents_(std::move(contents)) {}

Descriptor Descriptor::list(std::vector<Descriptor> items) {
  return Descriptor(std::make_shared<const Contents>(Contents{listType, std::move(items)}));
}

Descriptor Descriptor::int32(std::int32_t value) {
  return Descriptor(std::make_shared<const Contents>(Contents{int32Type, value}));
}

Descriptor Descriptor::real(double value) {
  return Descriptor(std::make_shared<const Contents>(Contents{doubleType, value}));
}

Descriptor Descriptor::text(std::string value) {
  return Descriptor(std::make_shared<const Contents>(Contents{textType, std::move(value)}));
}

Descriptor Descriptor::typeCode(TypeCode value) {
  return Descriptor(std::make_shared<const Contents>(Contents{typeCodeType, value}));
}

Descriptor Descriptor::missingValue() { return typeCode(missingValueCode); }

Descriptor Descriptor::null() {
  return Descriptor(std::make_shared<const Contents>(Contents{nullType, std::monostate{}}));
}

Descriptor Descriptor::applicationBundleIdentifier(std::string bundleIdentifier) {
  return Descriptor(std::make_shared<const Contents>(
      Contents{bundleIdentifierType, std::move(bundleIdentifier)}));
}

TypeCode Descriptor::descriptorType() const { return contents_->type; }

int Descriptor::numberOfItems() const {
  const auto* items = std::get_if<std::vector<Descriptor>>(&contents_->value);
  return items != nullptr ? static_cast<int>(items->size()) : 0;
}

std::optional<Descriptor> Descriptor::atIndex(int index) const {
  const auto* items = std::get_if<std::vector<Descriptor>>(&contents_->value);
  if (items == nullptr || index < 1 || static_cast<std::size_t>(index) > items->size()) {
    return std::nullopt;
  }
  return (*items)[static_cast<std::size_t>(index) - 1];
}

std::int32_t Descriptor::int32Value() const {
  if (const auto* value = std::get_if<std::int32_t>(&contents_->value)) return *value;
  if (const auto* value = std::get_if<double>(&contents_->value)) {
    const double truncated = std::trunc(*value);
    if (truncated >= std::numeric_limits<std::int32_t>::min() &&
        truncated <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(truncated);
    }
  }
  return 0;
}

double Descriptor::doubleValue() const {
  if (const auto* value = std::get_if<double>(&contents_->value)) return *value;
  if (const auto* value = std::get_if<std::int32_t>(&contents_->value)) return *value;
  return 0;
}

std::optional<std::string> Descriptor::stringValue() const {
  if (const auto* value = std::get_if<std::string>(&contents_->value)) return *value;
  return std::nullopt;
}

TypeCode Descriptor::typeCodeValue() const {
  if (const auto* value = std::get_if<TypeCode>(&contents_->value)) return *value;
  return TypeCode{};
}

bool operator==(const Descriptor& a, const Descriptor& b) {
  if (a.contents_ == b.contents_) return true;
  return a.contents_->type == b.contents_->type && a.contents_->value == b.contents_->value;
}

}  // namespace bramblet
