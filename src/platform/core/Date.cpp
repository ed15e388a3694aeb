#include "platform/core/Date.h"

#include <chrono>

namespace bramblet {

Date Date::now() {
  using namespace std::chrono;
  double unixSeconds = duration<double>(system_clock::now().time_since_epoch()).count();
  return fromUnixTime(unixSeconds);
}

Clock systemClock() {
  return [] { return Date::now(); };
}

}  // namespace bramblet
