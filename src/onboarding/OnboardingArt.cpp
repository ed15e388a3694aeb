/*
 * Maps each kind of picture to its asset name and drawn size; only a can's name depends on gb.
 */
#include "onboarding/OnboardingArt.h"

namespace bramblet {

std::string OnboardingArt::imageName() const {
  switch (kind) {
    case Kind::can:
      return "OnboardingCan" + std::to_string(gb) + "GB";
    case Kind::truck:
      return "OnboardingTruck";
    case Kind::empty:
      return "OnboardingCanEmpty";
    case Kind::bag:
      return "OnboardingBag";
  }
  // Every enumerator returns above, so only a value outside the enum gets here.
  return {};
}

double OnboardingArt::side() const {
  switch (kind) {
    case Kind::can:
      return 130;
    case Kind::truck:
      return 150;
    case Kind::empty:
      return 104;
    case Kind::bag:
      return 120;
  }
  return 0;
}

}  // namespace bramblet
