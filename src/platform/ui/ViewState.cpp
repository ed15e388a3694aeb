#include "platform/ui/ViewState.h"

#include <algorithm>

namespace bramblet::ui {

namespace {
constexpr double kAnimationFrame = 1.0 / 60;
}

void ViewState::setTransaction(std::optional<Animation> animation, bool disablesAnimations) {
  transaction_ = std::move(animation);
  disablesAnimations_ = disablesAnimations;
}

double ViewState::animate(Identity id, const std::string& key, double target,
                          const std::optional<Animation>& own) {
  auto& values = animations_[id];
  auto found = values.find(key);
  if (found == values.end()) {
    // A value met for the first time starts where it is asked to be.
    values.emplace(key, AnimatedValue(target));
    return target;
  }
  AnimatedValue& value = found->second;
  if (value.target() != target) {
    Animation animation = own.value_or(transaction_.value_or(Animation::none()));
    if (disablesAnimations_) animation = Animation::none();
    value.retarget(target, animation, now_);
  }
  if (!value.isFinished(now_)) frameRequest_ = std::min(frameRequest_.value_or(1), kAnimationFrame);
  return value.value(now_);
}

double ViewState::insert(Identity id, const std::string& key, double from, double to,
                         const Animation& animation) {
  AnimatedValue value(from);
  value.retarget(to, disablesAnimations_ ? Animation::none() : animation, now_);
  animations_[id].insert_or_assign(key, value);
  return animate(id, key, to, std::nullopt);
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
  std::erase_if(animations_, [&](const auto& entry) { return !live_.contains(entry.first); });
  std::erase_if(appeared_, [&](Identity id) { return !live_.contains(id); });
  std::erase_if(scrollOffsets, [&](const auto& entry) { return !live_.contains(entry.first); });
  std::erase_if(hovered, [&](Identity id) { return !live_.contains(id); });
  if (pressed && !live_.contains(*pressed)) pressed.reset();
  transaction_.reset();
  disablesAnimations_ = false;
  laidOut_ = true;
}

}  // namespace bramblet::ui
