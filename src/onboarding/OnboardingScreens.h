#pragma once

#include <functional>
#include <memory>

#include "engine/PickupSchedule.h"
#include "onboarding/MotionMode.h"
#include "onboarding/OnboardingModel.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/ui/View.h"

namespace bramblet {

// What each screen of the first run shows in the 520 x 480 content area above the step dots
// and the button bar: its illustration, texts and, on three screens, controls, each placed by
// its offset from the top-left corner. The pickup-day and size-limit screens store a choice in
// the schedule the moment it is made.
struct OnboardingScreens {
  std::shared_ptr<OnboardingModel> model;
  std::shared_ptr<PickupSchedule> schedule;
  Clock now;  // the closing screen names the first pickup after it
  std::function<Calendar()> calendar = Calendar::current;
  MotionMode motion = MotionMode::full;

  // The pickup weekdays of the day chips, Monday first (1 = Sunday).
  struct Day {
    const char* letter;
    const char* name;
  };
  static constexpr Day days[] = {{"M", "Monday"},   {"T", "Tuesday"}, {"W", "Wednesday"},
                                 {"T", "Thursday"}, {"F", "Friday"},  {"S", "Saturday"},
                                 {"S", "Sunday"}};
  // The chip lit for a stored weekday; absent for one no chip stands for.
  static std::optional<int> dayChip(int weekday);
  static int weekdayOfChip(int chip);

  ui::View body(OnboardingModel::Screen screen) const;
  // The closing screen's sentence, as of `now()`.
  std::string firstPickupText() const;

 private:
  ui::View welcome() const;
  ui::View pickupDay() const;
  ui::View sizeLimit() const;
  ui::View check() const;
  ui::View found() const;
  ui::View denied() const;
  ui::View unavailable() const;
  ui::View allSet() const;
  void chooseSize(int gb) const;
};

}  // namespace bramblet
