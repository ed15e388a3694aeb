#pragma once

#include <compare>
#include <functional>

namespace bramblet {

// A moment in time: seconds since 2001-01-01 00:00:00 UTC, the reference date of the
// receipts and first-seen files. Fractions of a second are kept.
class Date {
 public:
  constexpr Date() = default;
  constexpr explicit Date(double secondsSinceReferenceDate) : seconds_(secondsSinceReferenceDate) {}

  static constexpr double unixEpochOffset = 978307200.0;  // 1970 -> 2001, in seconds

  static constexpr Date distantPast() { return Date(-63114076800.0); }
  static constexpr Date fromUnixTime(double seconds) { return Date(seconds - unixEpochOffset); }
  static Date now();

  constexpr double timeIntervalSinceReferenceDate() const { return seconds_; }
  constexpr double timeIntervalSince1970() const { return seconds_ + unixEpochOffset; }
  constexpr double timeIntervalSince(Date other) const { return seconds_ - other.seconds_; }
  constexpr Date addingTimeInterval(double seconds) const { return Date(seconds_ + seconds); }

  friend constexpr auto operator<=>(Date, Date) = default;
  friend constexpr bool operator==(Date, Date) = default;

 private:
  double seconds_ = 0;
};

// Where the engine reads "now" from; tests pass a fake one.
using Clock = std::function<Date()>;

Clock systemClock();

}  // namespace bramblet
