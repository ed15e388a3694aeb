#pragma once

#include <string>

namespace bramblet {

// The picture above a first-run screen's title: a can drawn at a size limit, the truck, an
// empty can or the bag.
struct OnboardingArt {
  enum class Kind { can, truck, empty, bag };

  Kind kind = Kind::truck;
  int gb = 0;  // can only: the size limit in gigabytes

  static OnboardingArt can(int gb) { return {Kind::can, gb}; }
  static OnboardingArt truck() { return {Kind::truck, 0}; }
  static OnboardingArt empty() { return {Kind::empty, 0}; }
  static OnboardingArt bag() { return {Kind::bag, 0}; }

  // The sizes the size-limit screen offers, each with a can picture of its own.
  static constexpr int sizes[] = {1, 5, 10, 20};

  // The asset's name ("OnboardingCan5GB" ...); a size without a picture names none there is.
  std::string imageName() const;
  // The side of the square the picture is drawn in, in points.
  double side() const;

  friend bool operator==(const OnboardingArt&, const OnboardingArt&) = default;
};

}  // namespace bramblet
