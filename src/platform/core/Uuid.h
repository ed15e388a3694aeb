#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bramblet {

// A 128-bit identifier, written "E621E1F8-C36C-495A-93FC-0C247A3E6E5F" (upper case).
class Uuid {
 public:
  using Bytes = std::array<std::uint8_t, 16>;

  constexpr Uuid() = default;
  constexpr explicit Uuid(const Bytes& bytes) : bytes_(bytes) {}

  // A version 4 (random) identifier from the system's random source.
  static Uuid random();

  // Reads the 8-4-4-4-12 hexadecimal form, either case; absent for anything else.
  static std::optional<Uuid> parse(std::string_view text);

  std::string text() const;
  const Bytes& bytes() const { return bytes_; }

  friend auto operator<=>(const Uuid&, const Uuid&) = default;
  friend bool operator==(const Uuid&, const Uuid&) = default;

 private:
  Bytes bytes_{};
};

}  // namespace bramblet
