#include "platform/ui/ViewState.h"

#include <algorithm>

namespace bramblet::ui {

namespace {
constexpr double kAnimationFrame = 1.0 / 60;
}

ViewState::ViewState() : onChange_(std::make_shared<std::function<void()>>()) {}

double ViewState::animate(Identity id, const std::string& key, double target,
                          const Animation& animation) {
  auto& values = animations_[id];
  auto found = values.find(key);
  if (found == values.end()) {
    // A value met for the first time starts where it is asked to be.
    values.emplace(key, AnimatedValue(target));
    return target;
  }
  AnimatedValue& value = found->second;
  if (value.target() != target) value.retarget(target, animation, now_);
  if (!value.isFinished(now_)) frameRequest_ = std::min(frameRequest_.value_or(1), kAnimationFrame);
  return value.value(now_);
}

double ViewState::insert(Identity id, const std::string& key, double from, double to,
                         const Animation& animation) {
  AnimatedValue value(from);
  value.retarget(to, animation, now_);
  animations_[id].insert_or_assign(key, value);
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
  frameRequest_ = std::min(frameRequest_.value_or(wanted), wanted);
}

std::optional<double> ViewState::nextFrameInterval() const { return frameRequest_; }

bool ViewState::firstAppearance(Identity id) { return appeared_.insert(id).second; }

void ViewState::beginLayout() {
  live_.clear();
  frameRequest_.reset();
}

void ViewState::endLayout() {
  auto gone = [&](const auto& entry) { return !live_.contains(entry.first); };
  std::erase_if(animations_, gone);
  std::erase_if(cells_, gone);
  std::erase_if(scrollOffsets, gone);
  std::erase_if(appeared_, [&](Identity id) { return !live_.contains(id); });
  std::erase_if(hovered, [&](Identity id) { return !live_.contains(id); });
  if (pressed && !live_.contains(*pressed)) pressed.reset();
  laidOut_ = true;
}

}  // namespace bramblet::ui
