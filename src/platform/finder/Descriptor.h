#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/finder/TypeCode.h"

namespace bramblet {

// One reply value of a script. Numbers and codes are held in the value itself, so they cost
// no allocation; texts and lists live in immutable storage that copies share, so reading the
// items of a large list never copies them.
class Descriptor {
 public:
  static constexpr TypeCode listType{"list"};
  static constexpr TypeCode int32Type{"long"};
  static constexpr TypeCode doubleType{"doub"};
  static constexpr TypeCode textType{"utxt"};
  static constexpr TypeCode typeCodeType{"type"};
  static constexpr TypeCode nullType{"null"};
  static constexpr TypeCode bundleIdentifierType{"bund"};
  static constexpr TypeCode missingValueCode{"msng"};

  static Descriptor list(std::vector<Descriptor> items);
  static Descriptor int32(std::int32_t value);
  static Descriptor real(double value);
  static Descriptor text(std::string_view value);
  static Descriptor typeCode(TypeCode value);
  static Descriptor missingValue();
  // The reply of a script that produced no value.
  static Descriptor null();
  // The target of events sent to the application with this bundle identifier.
  static Descriptor applicationBundleIdentifier(std::string_view bundleIdentifier);

  TypeCode descriptorType() const;
  // Items of a list; 0 for any other descriptor.
  int numberOfItems() const;
  // The list item at a 1-based index; absent out of range and for any other descriptor.
  std::optional<Descriptor> atIndex(int index) const;
  // An integer as it is; a double truncated toward zero when it fits, else 0; 0 otherwise.
  std::int32_t int32Value() const;
  // A double or integer as a double; 0 otherwise.
  double doubleValue() const;
  // The text of a text or bundle-identifier descriptor; absent otherwise.
  std::optional<std::string> stringValue() const;
  // The same text without copying it; valid while this descriptor or a copy of it lives.
  std::optional<std::string_view> stringView() const;
  // The code of a type-code descriptor; the zero code otherwise.
  TypeCode typeCodeValue() const;

  friend bool operator==(const Descriptor& a, const Descriptor& b);

 private:
  friend class TextPool;

  using Items = std::vector<Descriptor>;

  explicit Descriptor(TypeCode type) : type_(type) {}
  static Descriptor textOfType(TypeCode type, std::string_view value);
  const Items* items() const;
  bool holdsText() const;

  TypeCode type_;
  std::uint32_t textLength_ = 0;
  union {
    std::int32_t int32_;
    double double_ = 0;
    TypeCode code_;
  };
  // The characters of a text or the Items of a list; empty for the values held inline.
  std::shared_ptr<const void> storage_;
};

// Makes the many texts of one large reply in shared blocks rather than one allocation each;
// a block is freed when the last text in it goes.
class TextPool {
 public:
  Descriptor text(std::string_view value);

 private:
  static constexpr std::size_t blockSize = 64 * 1024;

  std::shared_ptr<char[]> block_;
  std::size_t used_ = blockSize;
};

}  // namespace bramblet
