#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace bramblet {

// A four-character code of an Apple-event reply: descriptor types ("list", "long", "doub",
// "utxt", "type") and type-code values ("msng" for missing value, "cfol" for a folder).
// The default code is four zero bytes and equals no named code.
class TypeCode {
 public:
  constexpr TypeCode() = default;
  constexpr TypeCode(const char (&code)[5]) : code_{code[0], code[1], code[2], code[3]} {}

  std::string text() const { return std::string(code_.data(), code_.size()); }

  friend constexpr bool operator==(const TypeCode&, const TypeCode&) = default;

 private:
  std::array<char, 4> code_{};
};

}  // namespace bramblet
