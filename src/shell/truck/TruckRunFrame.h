#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/RawValue.h"
#include "shell/can/CanState.h"

namespace bramblet {

// Everything to draw at one moment of the truck run, in strip coordinates (y down).
struct TruckRunFrame {
  enum class Phase { driveIn, parked, lift, shake, setDown, pullAway, done };
  static constexpr std::array allPhases = {Phase::driveIn, Phase::parked,  Phase::lift,
                                           Phase::shake,   Phase::setDown, Phase::pullAway,
                                           Phase::done};

  // A round dot: origin is the top-left corner of its bounding square.
  struct Dot {
    Point origin;
    double diameter = 0;
    double alpha = 0;

    friend bool operator==(const Dot&, const Dot&) = default;
  };

  Phase phase = Phase::driveIn;
  Point truckOrigin;  // top-left corner of the 44 x 22 truck picture
  double truckAlpha = 1;
  CanState canState = CanState::empty;
  Rect canRect;
  double canTilt = 0;  // degrees about the can's centre
  std::vector<Rect> shakeMarks;
  std::vector<Dot> flies;
  std::vector<Dot> puffs;

  friend bool operator==(const TruckRunFrame&, const TruckRunFrame&) = default;
};

std::string_view rawValue(TruckRunFrame::Phase phase);

template <>
std::optional<TruckRunFrame::Phase> fromRawValue<TruckRunFrame::Phase>(std::string_view raw);

}  // namespace bramblet
