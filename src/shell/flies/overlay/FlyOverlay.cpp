#include "shell/flies/overlay/FlyOverlay.h"

#include <cmath>
#include <stdexcept>

#include "platform/async/Weak.h"
#include "shell/flies/art/FlyArt.h"

namespace bramblet {

namespace {

constexpr Size box{40, 10};

}  // namespace

FlyOverlay::FlyOverlay(Dependencies dependencies) : d_(std::move(dependencies)) {
  if (!d_.button || !d_.store.defaults || !d_.clock || !d_.now || !d_.stage || !d_.geometry ||
      !d_.reduceMotion || !d_.mediaTime) {
    throw std::invalid_argument("FlyOverlay needs every dependency");
  }
  d_.stage->onClick = [this](Point point) { handleClick(point); };
}

FlyOverlay::~FlyOverlay() {
  observers_.clear();
  d_.clock->stop();
  d_.stage->hide();
}

ScreenRect FlyOverlay::panelFrame(const TruckRunGeometry& geometry) {
  const ScreenRect& s = geometry.screenFrame;
  const Rect& c = geometry.layout.canRect;
  const double canMidX = s.minX() + c.minX() + c.width() / 2;
  const double x = std::round(canMidX - box.width / 2);
  const double y = s.minY() - 1 - box.height;
  const Point inset = FlyStage::boxInset;
  return makeScreenRect(x - inset.x, y - inset.y, box.width + 2 * inset.x,
                        box.height + 2 * inset.y);
}

QColor FlyOverlay::dotColor() const {
  if (d_.button->appearance() == Appearance::light) return FlyArt::ink();
  QColor ink = d_.button->ink();
  ink.setAlphaF(1);
  return ink;
}

void FlyOverlay::update() {
  const bool shooed = d_.store.isShooed(d_.now());
  const auto geometry =
      cadence && !panelOpen && !truckRunning && (!shooed || shoo_) ? d_.geometry() : std::nullopt;
  if (!geometry) {
    hide();
    return;
  }
  const bool wasVisiting = mode_ == Mode::visits;
  mode_ = d_.reduceMotion() && !shoo_ ? Mode::stillDot : Mode::visits;
  const ScreenRect frame = panelFrame(*geometry);
  const QColor colour = dotColor();
  if (frame != shownFrame_ || colour != shownColour_) {
    d_.stage->show(colour, frame);
    shownFrame_ = frame;
    shownColour_ = colour;
  }
  if (mode_ == Mode::stillDot) {
    d_.clock->stop();
    poses_ = FlySwarm::stillPoses();
    d_.stage->render(poses_);
    d_.stage->setClickTargets({});
    return;
  }
  if (!wasVisiting) {
    startTime_ = d_.mediaTime();
    frames_ = 0;
  }
  renderFrame();
  d_.clock->start(weakly(weak_from_this(), [](FlyOverlay& o) { o.tick(); }));
}

void FlyOverlay::hide() {
  d_.clock->stop();
  shoo_.reset();
  poses_.clear();
  if (mode_ == Mode::hidden) return;
  mode_ = Mode::hidden;
  shownFrame_.reset();
  shownColour_.reset();
  d_.stage->hide();
}

void FlyOverlay::renderFrame() {
  if (mode_ != Mode::visits || !cadence) return;
  const double t = d_.mediaTime() - startTime_;
  auto next = FlySwarm::poses(cadence->flies, seed, shoo_, t);
  if (!next.empty() || !poses_.empty()) d_.stage->render(next);
  poses_ = std::move(next);
  std::vector<Point> targets;
  if (!shoo_ && shownFrame_) {
    for (const FlyPose& pose : poses_) {
      if (pose.glyph != FlyPose::Glyph::shoo && pose.alpha > 0) targets.push_back(pose.center);
    }
  }
  d_.stage->setClickTargets(targets);
}

void FlyOverlay::tick() {
  if (mode_ != Mode::visits) {
    d_.clock->stop();
    return;
  }
  ++frames_;
  if (shoo_) {
    if (d_.mediaTime() - startTime_ >= shoo_->start + shooSeconds) {
      shoo_.reset();
      update();
    } else {
      renderFrame();
    }
    return;
  }
  if (frames_ % ticksPerCheck != 0) {
    renderFrame();
    return;
  }
  const auto geometry = d_.geometry();
  if (geometry && shownFrame_ && panelFrame(*geometry) == *shownFrame_) {
    renderFrame();
  } else {
    update();
  }
}

void FlyOverlay::handleClick(Point point) {
  if (mode_ != Mode::visits || shoo_) return;
  const auto fly = FlySwarm::hitTest(poses_, point);
  if (!fly) return;
  shoo_ = FlySwarm::Shoo{d_.mediaTime() - startTime_, fly->id, fly->center};
  d_.store.markShooed(d_.now());
  d_.stage->setClickTargets({});
}

void FlyOverlay::startObserving(ReduceMotionSetting& reduceMotion, Screens& screens) {
  auto later = weakly(weak_from_this(), [](FlyOverlay& o) { o.update(); });
  observers_.push_back(reduceMotion.onChange(later));
  observers_.push_back(screens.onChange(later));
}

}  // namespace bramblet
