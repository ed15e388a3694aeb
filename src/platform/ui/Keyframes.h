#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/DynamicNode.h"
#include "platform/ui/EquatableValue.h"
#include "platform/ui/View.h"

namespace bramblet::ui {

// One step of a keyframe track: reach `value` `duration` seconds after the step before.
struct Keyframe {
  enum class Kind { linear, cubic };
  Kind kind = Kind::linear;
  double value = 0;
  double duration = 0;  // 0: a jump
  static Keyframe linear(double value, double duration) { return {Kind::linear, value, duration}; }
  static Keyframe cubic(double value, double duration) { return {Kind::cubic, value, duration}; }
};

// The keyframes of one number, run from a start value. Linear steps go straight; cubic ones
// follow a spline that stays smooth through the keyframes (each keyframe's velocity is the
// slope between its neighbours), starting and ending at rest and after a jump.
class KeyframeTrack {
 public:
  explicit KeyframeTrack(std::vector<Keyframe> keyframes);
  double duration() const { return times_.empty() ? 0 : times_.back(); }
  // The number `elapsed` seconds into the track.
  double value(double start, double elapsed) const;

 private:
  double velocity(double start, std::size_t point) const;
  double pointValue(double start, std::size_t point) const;
  double pointTime(std::size_t point) const;
  std::vector<Keyframe> keyframes_;
  std::vector<double> times_;  // when each keyframe is reached
};

// Seconds since `trigger` last changed at the view laid out under `context` (absent before
// its first change); asks for frames for the `duration` of a run.
std::optional<double> keyframeElapsed(const LayoutContext& context, EquatableValue trigger,
                                      double duration);

// A value of several numbers (the fields of `Value` the tracks name) played through its
// keyframes each time `trigger` changes (not for its first value), and the view built from
// it. Before the first run the view shows `initial`; after a run, the keyframes' last values.
//
//   struct Pose { double y = 0, scale = 1; };
//   KeyframeAnimator<Pose>(Pose{}, hops,
//       {{&Pose::y, KeyframeTrack({Keyframe::linear(6, 0), Keyframe::cubic(-2, 0.216),
//                                  Keyframe::cubic(0, 0.144)})}},
//       [can](const Pose& pose) { return can.offset(0, pose.y); });
template <class Value, class Trigger>
View KeyframeAnimator(Value initial, const Trigger& trigger,
                      std::vector<std::pair<double Value::*, KeyframeTrack>> tracks,
                      std::function<View(const Value&)> content) {
  double duration = 0;
  for (const auto& track : tracks) duration = std::max(duration, track.second.duration());
  return View(
      std::make_shared<DynamicNode>([initial, value = EquatableValue(trigger), tracks, content,
                                     duration](const LayoutContext& context, const Environment&) {
        Value shown = initial;
        if (std::optional<double> elapsed = keyframeElapsed(context, value, duration)) {
          for (const auto& [field, track] : tracks) {
            shown.*field = track.value(initial.*field, *elapsed);
          }
        }
        return content(shown);
      }));
}

}  // namespace bramblet::ui
