#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/desktop/StatusItem.h"
#include "shell/CanImage.h"
#include "shell/can/CanState.h"
#include "shell/truck/TruckRunHold.h"
#include "shell/truck/TruckRunTimeline.h"
#include "shell/truck/overlay/AnimationClock.h"
#include "shell/truck/overlay/TruckRunGeometry.h"
#include "shell/truck/overlay/TruckRunStage.h"

namespace bramblet {

// Plays one truck run on the tray button: blanks the button's can, draws the run over the bar
// on every tick, keeps a held truck waiting at the can until it is released (at most two
// minutes after the first shake), and at the end puts the final can picture back and calls the
// completion once. With reduced motion, or where the bar cannot be drawn over, the button's
// picture cross-fades instead. Main thread only; made with std::make_shared (the clock's tick
// holds it weakly).
class TruckRunAnimator : public std::enable_shared_from_this<TruckRunAnimator> {
 public:
  static constexpr double crossFadeSeconds = 0.15;
  static constexpr double longestHold = 120;  // seconds after the first shake ended
  static constexpr const char* blankDescription = "Bramblet, the truck is here";

  struct Dependencies {
    StatusItem* button = nullptr;  // outlives the animator
    std::unique_ptr<AnimationClock> clock;
    std::unique_ptr<TruckRunStage> stage;
    std::function<std::optional<TruckRunGeometry>()> geometry;
    std::function<bool()> reduceMotion;
    std::function<double()> mediaTime;  // seconds, monotonic
    std::function<std::optional<CanImage>(CanState, bool dot)> canImage;
    double imageScale = 1;  // pixels per point of the blank picture
  };

  explicit TruckRunAnimator(Dependencies dependencies);
  ~TruckRunAnimator();
  TruckRunAnimator(const TruckRunAnimator&) = delete;
  TruckRunAnimator& operator=(const TruckRunAnimator&) = delete;

  // Finishes a run still going first (its completion runs).
  void run(CanState from, CanState to, bool endDot, bool hold, std::function<void()> completion);
  // Lets a held truck go, with a new final picture when given; nothing without a run.
  void releaseHold(std::optional<CanState> endState = std::nullopt);
  // Ends the run now.
  void finish();
  void tick();

  bool isRunning() const { return isRunning_; }
  bool isAnimating() const { return timeline_.has_value(); }
  CanState endState() const { return endState_; }

 private:
  void startAnimation(const TruckRunGeometry& geometry, CanState from, bool hold);
  void startCrossFade();
  void blankButton();
  void showEndPicture(bool fade);
  double elapsed() const;

  Dependencies d_;
  bool isRunning_ = false;
  std::optional<TruckRunTimeline> timeline_;
  double startTime_ = 0;
  CanState endState_ = CanState::empty;
  bool endDot_ = false;
  std::function<void()> completion_;
  std::optional<TruckRunHold> hold_;
  TruckRunRenderer::Palette palette_;
};

}  // namespace bramblet
