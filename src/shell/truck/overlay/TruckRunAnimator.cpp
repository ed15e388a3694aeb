#include "shell/truck/overlay/TruckRunAnimator.h"

#include <stdexcept>

#include "platform/async/Weak.h"

namespace bramblet {

TruckRunAnimator::TruckRunAnimator(Dependencies dependencies) : d_(std::move(dependencies)) {
  if (!d_.button || !d_.clock || !d_.stage || !d_.geometry || !d_.reduceMotion || !d_.mediaTime ||
      !d_.canImage) {
    throw std::invalid_argument("TruckRunAnimator needs every dependency");
  }
}

TruckRunAnimator::~TruckRunAnimator() {
  // A run cut short by quitting leaves nothing over the bar.
  d_.clock->stop();
  if (timeline_) d_.stage->hide();
}

double TruckRunAnimator::elapsed() const { return d_.mediaTime() - startTime_; }

void TruckRunAnimator::run(CanState from, CanState to, bool endDot, bool hold,
                           std::function<void()> completion) {
  if (isRunning_) finish();
  endState_ = to;
  endDot_ = endDot;
  completion_ = std::move(completion);
  isRunning_ = true;
  startTime_ = d_.mediaTime();
  hold_.reset();
  const auto geometry = d_.reduceMotion() ? std::nullopt : d_.geometry();
  if (geometry) {
    startAnimation(*geometry, from, hold);
  } else {
    startCrossFade();
  }
}

void TruckRunAnimator::startAnimation(const TruckRunGeometry& geometry, CanState from, bool hold) {
  timeline_ = TruckRunTimeline{geometry.layout, from, endState_};
  if (hold) hold_ = TruckRunHold{*timeline_, std::nullopt};
  blankButton();
  palette_ = TruckRunRenderer::palette(*d_.button);
  d_.stage->show(palette_, geometry.screenFrame);
  d_.stage->render(timeline_->frame(0));
  d_.clock->start(weakly(weak_from_this(), [](TruckRunAnimator& a) { a.tick(); }));
}

void TruckRunAnimator::startCrossFade() {
  timeline_.reset();
  showEndPicture(true);
  d_.clock->start(weakly(weak_from_this(), [](TruckRunAnimator& a) {
    if (a.elapsed() >= crossFadeSeconds) a.finish();
  }));
}

void TruckRunAnimator::blankButton() {
  const ScreenSize size = d_.button->imageSize().value_or(
      ScreenSize{TruckRunGeometry::defaultCanSide, TruckRunGeometry::defaultCanSide});
  QImage blank(int(std::lround(size.width * d_.imageScale)),
               int(std::lround(size.height * d_.imageScale)), QImage::Format_ARGB32_Premultiplied);
  blank.fill(Qt::transparent);
  blank.setDevicePixelRatio(d_.imageScale);
  d_.button->setImage(blank, true);
  d_.button->setAccessibilityDescription(blankDescription);
}

void TruckRunAnimator::showEndPicture(bool fade) {
  const auto can = d_.canImage(endState_, endDot_);
  const std::optional<QImage> image = can ? std::optional(can->image) : std::nullopt;
  if (fade) {
    d_.button->crossFadeImage(image, true, crossFadeSeconds);
  } else {
    d_.button->setImage(image, true);
  }
  d_.button->setAccessibilityDescription(can ? can->description : "");
}

void TruckRunAnimator::tick() {
  if (!timeline_) return;
  const double now = elapsed();
  if (hold_ && !hold_->resumeAt && now - timeline_->shakeEnd() > longestHold) {
    hold_->resumeTime(now);
  }
  const double t = hold_ ? hold_->timelineTime(now) : now;
  if (timeline_->duration() <= t) {
    finish();
    return;
  }
  if (d_.button->ink() != palette_.ink) {
    palette_ = TruckRunRenderer::palette(*d_.button);
    d_.stage->setPalette(palette_);
  }
  d_.stage->render(hold_ ? hold_->frame(now) : timeline_->frame(t));
}

void TruckRunAnimator::releaseHold(std::optional<CanState> endState) {
  if (!isRunning_) return;
  if (endState) {
    endState_ = *endState;
    if (timeline_) timeline_->endState = *endState;
    if (hold_ && timeline_) hold_->timeline = *timeline_;
  }
  if (hold_) hold_->resumeTime(elapsed());
}

void TruckRunAnimator::finish() {
  d_.clock->stop();
  if (timeline_) {
    d_.stage->hide();
    showEndPicture(false);
  }
  timeline_.reset();
  hold_.reset();
  isRunning_ = false;
  auto completion = std::move(completion_);
  completion_ = nullptr;
  if (completion) completion();
}

}  // namespace bramblet
