#pragma once

#include <cstdint>
#include <string>

#include "onboarding/MotionMode.h"
#include "onboarding/OnboardingModel.h"
#include "platform/ui/View.h"

namespace bramblet {

// The 300 x 56 card of what the Finder check found: "Found 12 items · 1.4 GB" and the age of
// the oldest item. Its figures count up from 0 after 0.2 s over 0.6 s, easing out, from the
// moment it is first shown (at once under reduced motion); assistive technologies read the
// final figures only.
struct FoundCard {
  OnboardingModel::FinderCheck check;
  MotionMode motion = MotionMode::full;

  ui::View body() const;
  // The card with its figures at `progress` (0 ... 1) of the count-up.
  ui::View card(double progress) const;

  // The count-up's progress `seconds` after the card first showed.
  static double progress(double seconds);
  // The card's first line with the count and size at `progress` of their final values.
  static std::string foundLine(std::int64_t count, std::int64_t bytes, double progress);
};

}  // namespace bramblet
