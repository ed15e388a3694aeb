#pragma once

#include <optional>

#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/core/UserDefaults.h"

namespace bramblet {

// When the user last shooed the menu-bar flies ("flies.shooedAt"): they stay away for the rest
// of that calendar day.
struct FlyShooStore {
  static constexpr const char* key = "flies.shooedAt";

  UserDefaults* defaults = nullptr;  // outlives the store
  Calendar calendar;

  std::optional<Date> shooedAt() const { return defaults->date(key); }
  void markShooed(Date now) const { defaults->setDate(key, now); }
  // A shoo later than now (a clock set back) does not count.
  bool isShooed(Date now) const;
};

}  // namespace bramblet
