#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Date.h"
#include "platform/desktop/ReduceMotionSetting.h"
#include "platform/desktop/Screens.h"
#include "platform/desktop/StatusItem.h"
#include "shell/flies/FlySwarm.h"
#include "shell/flies/overlay/FlyShooStore.h"
#include "shell/flies/overlay/FlyStage.h"
#include "shell/truck/overlay/AnimationClock.h"
#include "shell/truck/overlay/TruckRunGeometry.h"

namespace bramblet {

// The flies that buzz in a small box under the tray's can: shown while the can is full enough
// (a cadence is set), the panel is closed, no truck runs, the bar can be drawn over and they
// were not shooed today. A click on a fly shoos them for the rest of the day; with reduced
// motion they sit still and take no clicks. Main thread only; made with std::make_shared.
class FlyOverlay : public std::enable_shared_from_this<FlyOverlay> {
 public:
  static constexpr std::uint64_t seed = 0x6272616d626c6574;
  static constexpr double shooSeconds = 0.45;
  static constexpr int ticksPerCheck = 30;  // the geometry is checked once a second

  enum class Mode { hidden, visits, stillDot };

  struct Dependencies {
    const StatusItem* button = nullptr;  // outlives the overlay
    FlyShooStore store;
    std::unique_ptr<AnimationClock> clock;
    Clock now;
    std::unique_ptr<FlyStage> stage;
    std::function<std::optional<TruckRunGeometry>()> geometry;
    std::function<bool()> reduceMotion;
    std::function<double()> mediaTime;  // seconds, monotonic
  };

  explicit FlyOverlay(Dependencies dependencies);
  ~FlyOverlay();
  FlyOverlay(const FlyOverlay&) = delete;
  FlyOverlay& operator=(const FlyOverlay&) = delete;

  // The status item's inputs; update() applies them.
  std::optional<FlySwarm::Cadence> cadence;
  bool panelOpen = false;
  bool truckRunning = false;

  void update();
  // Re-checks at every change of these (the once-a-second check covers the rest).
  void startObserving(ReduceMotionSetting& reduceMotion, Screens& screens);
  void handleClick(Point point);  // in the fly box's coordinates

  Mode mode() const { return mode_; }
  const std::vector<FlyPose>& poses() const { return poses_; }
  bool isShooing() const { return shoo_.has_value(); }

  // The window under the can's box for this geometry, in y-up screen coordinates.
  static ScreenRect panelFrame(const TruckRunGeometry& geometry);

 private:
  void hide();
  void renderFrame();
  void tick();
  QColor dotColor() const;

  Dependencies d_;
  Mode mode_ = Mode::hidden;
  std::vector<FlyPose> poses_;
  std::optional<FlySwarm::Shoo> shoo_;
  double startTime_ = 0;
  std::optional<ScreenRect> shownFrame_;
  std::optional<QColor> shownColour_;
  int frames_ = 0;
  std::vector<Subscription> observers_;
};

}  // namespace bramblet
