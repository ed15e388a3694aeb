/*
 * Keeps what must outlast a rebuilt view tree, keyed by identity, and works out what animated
 * values show at the current time. The order is setNow, beginLayout, the lookups with markLive for
 * the identities met, then endLayout, which drops the entries of unmarked ones. The animation
 * calls take targets, hand back what to draw and, through step, ask for another frame while
 * something still moves.
 */
#include "platform/ui/ViewState.h"

#include <algorithm>

namespace bramblet::ui {

namespace {
constexpr double kAnimationFrame = 1.0 / 60;
}

// Cells hold weak references to this function object; setOnChange replaces what is inside it, so
// cells made earlier call the new one.
ViewState::ViewState() : onChange_(std::make_shared<std::function<void()>>()) {}

// Moves `value` towards `target`; false when it already shows the target at rest.
bool ViewState::step(AnimatedValue& value, double target, const Animation& animation) {
  // A layout that repeats the same target must not retarget, or a running motion would begin
  // again.
  if (value.target() != target) value.retarget(target, animation, now_);
  if (value.isFinished(now_)) return false;
  // The 1 stands for no request yet; the result is 1/60 either way, since requestFrames stores
  // nothing shorter.
  frameRequest_ = std::min(frameRequest_.value_or(1), kAnimationFrame);
  return true;
}

void ViewState::animate(Identity id, const std::string& key, double* values, std::size_t count,
                        const Animation& animation) {
  auto& entries = animations_[id];
  auto found = entries.find(key);
  if (found == entries.end() || found->second.size() != count) {
    // Values met for the first time start where they are asked to be.
    entries.insert_or_assign(key, std::vector<AnimatedValue>(values, values + count));
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (step(found->second[i], values[i], animation)) values[i] = found->second[i].value(now_);
  }
}

double ViewState::animate(Identity id, const std::string& key, double target,
                          const Animation& animation) {
  animate(id, key, &target, 1, animation);
  return target;
}

QRectF ViewState::stepRect(std::unordered_map<Identity, std::array<AnimatedValue, 4>>& rects,
                           Identity id, const QRectF& target, const Animation& animation) {
  std::array<double, 4> wanted{target.x(), target.y(), target.width(), target.height()};
  auto [found, fresh] = rects.try_emplace(id);
  if (fresh) {
    for (std::size_t i = 0; i < 4; ++i) found->second[i] = AnimatedValue(wanted[i]);
    return target;
  }
  bool moving = false;
  for (std::size_t i = 0; i < 4; ++i) {
    if (step(found->second[i], wanted[i], animation)) {
      wanted[i] = found->second[i].value(now_);
      moving = true;
    }
  }
  if (!moving) return target;
  // An animation that overshoots could take a size below zero; a position may be negative.
  return QRectF(wanted[0], wanted[1], std::max(0.0, wanted[2]), std::max(0.0, wanted[3]));
}

QRectF ViewState::animateFrame(Identity id, const QRectF& target, const Animation& animation) {
  return stepRect(frames_, id, target, animation);
}

QRectF ViewState::matchGeometry(Identity key, const QRectF& target, const Animation& animation) {
  // The key names the geometry rather than one view, so it is marked here; otherwise endLayout
  // would forget where the last view was.
  markLive(key);
  return stepRect(matched_, key, target, animation);
}

std::optional<EquatableValue> ViewState::exchangeValue(Identity id, EquatableValue value) {
  auto found = values_.find(id);
  if (found == values_.end()) {
    values_.emplace(id, std::move(value));
    return std::nullopt;
  }
  return std::exchange(found->second, std::move(value));
}

QColor ViewState::animateColor(Identity id, const std::string& key, const QColor& target,
                               const Animation& animation) {
  double alpha = target.alphaF();
  double channels[4] = {target.redF() * alpha, target.greenF() * alpha, target.blueF() * alpha,
                        alpha};
  double wanted[4] = {channels[0], channels[1], channels[2], channels[3]};
  animate(id, key, channels, 4, animation);
  // At rest the caller's own colour goes back, without the rounding of the trip through
  // premultiplied channels.
  if (std::equal(channels, channels + 4, wanted)) return target;
  double shown = std::clamp(channels[3], 0.0, 1.0);
  if (shown <= 0) return QColor(0, 0, 0, 0);
  // Divides the alpha out again: halfway from clear to opaque red the channels are 0.5, 0, 0, 0.5,
  // which gives full red at alpha 0.5.
  auto straight = [shown](double c) { return float(std::clamp(c / shown, 0.0, 1.0)); };
  return QColor::fromRgbF(straight(channels[0]), straight(channels[1]), straight(channels[2]),
                          float(shown));
}

double ViewState::insert(Identity id, const std::string& key, double from, double to,
                         const Animation& animation) {
  AnimatedValue value(from);
  value.retarget(to, animation, now_);
  animations_[id].insert_or_assign(key, std::vector<AnimatedValue>{value});
  // The target is already `to`, so step does not retarget and Animation::none() has no effect; the
  // call reads the first value and asks for a frame.
  return animate(id, key, to, Animation::none());
}

std::shared_ptr<StateCell> ViewState::cell(
    Identity id, const std::type_info& type,
    const std::function<std::shared_ptr<StateCell>()>& make) {
  auto found = cells_.find(id);
  if (found != cells_.end() && *found->second.type == type) return found->second.cell;
  std::shared_ptr<StateCell> made = make();
  std::weak_ptr<std::function<void()>> onChange = onChange_;
  made->changed = [onChange] {
    if (auto notify = onChange.lock(); notify && *notify) (*notify)();
  };
  cells_.insert_or_assign(id, TypedCell{&type, made});
  return made;
}

void ViewState::requestFrames(double interval) {
  // Never faster than the display: an interval of 0 means every display frame.
  double wanted = std::max(interval, kAnimationFrame);
  // The shortest wish wins: 1 s and then 0.5 s gives 0.5 s.
  frameRequest_ = std::min(frameRequest_.value_or(wanted), wanted);
}

std::optional<double> ViewState::nextFrameInterval() const { return frameRequest_; }

bool ViewState::firstAppearance(Identity id) { return appeared_.insert(id).second; }

void ViewState::beginLayout() {
  live_.clear();
  // Requests hold for one layout: a motion still running asks again through step.
  frameRequest_.reset();
}

void ViewState::endLayout() {
  auto gone = [&](const auto& entry) { return !live_.contains(entry.first); };
  std::erase_if(animations_, gone);
  std::erase_if(frames_, gone);
  std::erase_if(matched_, gone);
  std::erase_if(values_, gone);
  std::erase_if(cells_, gone);
  std::erase_if(scrollOffsets, gone);
  std::erase_if(scrollMotions, gone);
  std::erase_if(appeared_, [&](Identity id) { return !live_.contains(id); });
  std::erase_if(hovered, [&](Identity id) { return !live_.contains(id); });
  if (pressed && !live_.contains(*pressed)) pressed.reset();
  laidOut_ = true;
}

}  // namespace bramblet::ui
