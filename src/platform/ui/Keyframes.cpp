#include "platform/ui/Keyframes.h"

#include <algorithm>

#include "platform/ui/Stateful.h"
#include "platform/ui/ViewState.h"

namespace bramblet::ui {

KeyframeTrack::KeyframeTrack(std::vector<Keyframe> keyframes) : keyframes_(std::move(keyframes)) {
  double time = 0;
  for (const Keyframe& keyframe : keyframes_) {
    time += std::max(0.0, keyframe.duration);
    times_.push_back(time);
  }
}

// Point 0 is the start; point k the k-th keyframe reached.
double KeyframeTrack::pointValue(double start, std::size_t point) const {
  return point == 0 ? start : keyframes_[point - 1].value;
}

double KeyframeTrack::pointTime(std::size_t point) const {
  return point == 0 ? 0 : times_[point - 1];
}

double KeyframeTrack::velocity(double start, std::size_t point) const {
  // A neighbour counts when the step to it takes time: starts, ends and jumps are at rest.
  bool before = point > 0 && pointTime(point) > pointTime(point - 1);
  bool after = point < keyframes_.size() && pointTime(point + 1) > pointTime(point);
  if (!before || !after) return 0;
  return (pointValue(start, point + 1) - pointValue(start, point - 1)) /
         (pointTime(point + 1) - pointTime(point - 1));
}

double KeyframeTrack::value(double start, double elapsed) const {
  for (std::size_t point = 1; point <= keyframes_.size(); ++point) {
    if (elapsed >= pointTime(point)) continue;
    double from = pointValue(start, point - 1), to = pointValue(start, point);
    double length = pointTime(point) - pointTime(point - 1);
    double s = std::clamp((elapsed - pointTime(point - 1)) / length, 0.0, 1.0);
    if (keyframes_[point - 1].kind == Keyframe::Kind::linear) return from + (to - from) * s;
    // Cubic Hermite between the two keyframes with their spline velocities.
    double s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * from + (s3 - 2 * s2 + s) * length * velocity(start, point - 1) +
           (-2 * s3 + 3 * s2) * to + (s3 - s2) * length * velocity(start, point);
  }
  return keyframes_.empty() ? start : keyframes_.back().value;
}

namespace {
struct KeyframeRun {};  // the kind of state a keyframe view keeps: when its run began
}  // namespace

std::optional<double> keyframeElapsed(const LayoutContext& context, EquatableValue trigger,
                                      double duration) {
  ViewState* state = context.state;
  if (!state) return std::nullopt;
  using Start = TypedStateCell<std::optional<double>>;
  auto started = std::static_pointer_cast<Start>(state->cell(
      context.id, typeid(KeyframeRun), [] { return std::make_shared<Start>(std::nullopt); }));
  std::optional<EquatableValue> before = state->exchangeValue(context.id, trigger);
  if (before && before->sameType(trigger) && !(*before == trigger)) started->value = context.time;
  if (!started->value) return std::nullopt;
  double elapsed = context.time - *started->value;
  if (elapsed < duration) state->requestFrames(0);
  return elapsed;
}

}  // namespace bramblet::ui
