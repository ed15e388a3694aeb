/*
 * Keeps the can in the tray in step with the engine and runs what hangs from it: the panel, the
 * truck animation and the flies. Changes in the monitor, schedule and dot, along with a timer,
 * lead to refresh(), which works out the state anew and draws it. The coordinator opens the panel
 * and starts or releases the truck through hooks set in build(). While the truck runs, refresh()
 * stands back, and truckRunFinished() catches up afterwards. shownState_ links these paths as the
 * last state settled on.
 */
#include "shell/StatusItemController.h"

#include <stdexcept>

#include "platform/async/Task.h"
#include "platform/async/Weak.h"
#include "platform/core/FreedMemory.h"
#include "platform/observe/Publisher.h"
#include "platform/ui/AssetCatalog.h"
#include "shell/CanImage.h"
#include "shell/PanelPlacement.h"
#include "shell/truck/overlay/TimerAnimationClock.h"
#include "shell/truck/overlay/TruckSound.h"

namespace bramblet {

// Building is a second step because weak_from_this() yields a usable pointer only once a
// shared_ptr owns the controller, and build() hands such pointers to its hooks. The overlays are
// not required here; buildOverlays() does without them when a piece is absent.
std::shared_ptr<StatusItemController> StatusItemController::create(Engine engine, Desktop desktop) {
  if (!engine.schedule || !engine.monitor || !engine.pickup || !engine.settings ||
      !engine.receipts || !desktop.statusItem || !desktop.makePanel || !desktop.outsideClicks ||
      !desktop.screens || !desktop.workspace || !desktop.assets || !desktop.loop || !desktop.now) {
    throw std::invalid_argument("StatusItemController needs every engine and desktop object");
  }
  std::shared_ptr<StatusItemController> controller(
      new StatusItemController(std::move(engine), std::move(desktop)));
  controller->build();
  return controller;
}

// The status item moves out of desktop_, whose own pointer is null from then on; use statusItem_.
StatusItemController::StatusItemController(Engine engine, Desktop desktop)
    : engine_(std::move(engine)),
      desktop_(std::move(desktop)),
      statusItem_(std::move(desktop_.statusItem)) {}

PanelActions StatusItemController::panelActions() const {
  const std::weak_ptr<PickupCoordinator> pickup = engine_.pickup;
  PanelActions actions;
  actions.emptyNow = weakly(pickup, [](PickupCoordinator& c) { c.reviewNow(); });
  actions.skipThisWeek = weakly(pickup, [](PickupCoordinator& c) { c.skipThisWeek(); });
  actions.openTrashInFinder = PanelActions::openTrash(desktop_.workspace);
  actions.showInFinder = PanelActions::reveal(desktop_.workspace);
  actions.checkForUpdates = engine_.checkForUpdates;
  actions.quit = desktop_.quit;
  return actions;
}

void StatusItemController::build() {
  panelView_ = std::make_shared<PanelView>(engine_.schedule, engine_.monitor, engine_.receipts,
                                           engine_.pickup, engine_.settings, panelActions(),
                                           *desktop_.loop, desktop_.now);
  panel_ = desktop_.makePanel(panelView_);

  const std::weak_ptr<StatusItemController> self = weak_from_this();
  // The controller holds the coordinator through engine_, so these hooks must hold the controller
  // weakly or neither would ever be freed.
  PickupCoordinator& pickup = *engine_.pickup;
  pickup.openPanel = weakly(self, [](StatusItemController& c) { c.openPanel(); });
  pickup.playTruckRun = weakly(self, [](StatusItemController& c) { c.playTruckRun(true); });
  pickup.releaseTruck =
      weakly(self, [](StatusItemController& c, bool emptied) { c.releaseTruck(emptied); });

  subscribe();

  // Without a button there is no can to draw or animate: truckRun_ and flies_ stay null, and the
  // methods that use them check for that.
  if (statusItem_->hasButton()) {
    showCan();
    statusItem_->setAction(weakly(self, [](StatusItemController& c) { c.togglePanel(); }));
    buildOverlays();
  }
}

void StatusItemController::buildOverlays() {
  Overlays& o = desktop_.overlays;
  // The overlays are made together or not at all, so updateFlies() can test flies_ alone and still
  // use truckRun_.
  if (!o.truckStage || !o.flyStage || !o.support || !o.reduceMotion || !o.sound || !o.microphone) {
    return;
  }
  RunLoop& loop = *desktop_.loop;
  auto mediaTime = [&loop] { return loop.now(); };
  auto geometry = [this] { return this->geometry(); };
  auto reduceMotion = [setting = o.reduceMotion] { return setting->isOn(); };
  truckRun_ = std::make_shared<TruckRunAnimator>(TruckRunAnimator::Dependencies{
      .button = statusItem_.get(),
      .clock = std::make_unique<TimerAnimationClock>(loop, 1.0 / 60),
      .stage = std::move(o.truckStage),
      .geometry = geometry,
      .reduceMotion = reduceMotion,
      .mediaTime = mediaTime,
      .canImage = [assets = desktop_.assets, scale = desktop_.imageScale](
                      CanState state,
                      bool dot) { return CanImage::make(state, dot, *assets, scale); },
      .imageScale = desktop_.imageScale});
  flies_ = std::make_shared<FlyOverlay>(
      FlyOverlay::Dependencies{.button = statusItem_.get(),
                               .store = FlyShooStore{engine_.defaults, desktop_.calendar},
                               .clock = std::make_unique<TimerAnimationClock>(loop, 1.0 / 30),
                               .now = desktop_.now,
                               .stage = std::move(o.flyStage),
                               .geometry = geometry,
                               .reduceMotion = reduceMotion,
                               .mediaTime = mediaTime});
  flies_->startObserving(*o.reduceMotion, *desktop_.screens);
  // A strip drawn for screens that have changed would be in the wrong place.
  screenChanges_ = desktop_.screens->onChange(weakly(weak_from_this(), [](StatusItemController& c) {
    if (c.truckRun_->isAnimating()) c.truckRun_->finish();
  }));
}

std::optional<TruckRunGeometry> StatusItemController::geometry() const {
  return TruckRunGeometry::current(*statusItem_, *desktop_.screens, *desktop_.overlays.support);
}

// The flies learn about the panel and the truck only through this push, so it must follow each
// change to either.
void StatusItemController::updateFlies() {
  if (!flies_) return;
  flies_->panelOpen = isPanelOpen();
  flies_->truckRunning = truckRun_->isRunning();
  flies_->update();
}

void StatusItemController::subscribe() {
  RunLoop& loop = *desktop_.loop;
  // The value delivered is ignored: refresh() runs from the loop and reads the current state of
  // every source itself, so the order in which sources fire does not matter.
  auto refreshLater = [&loop, self = weak_from_this()](auto publisher) {
    return publisher.receiveOn(loop).subscribe(
        weakly(self, [](StatusItemController& c, const auto&) { c.refresh(); }));
  };
  subscriptions_.push_back(refreshLater(engine_.pickup->state().publishedShowsDot().publisher()));

  const std::weak_ptr<TrashMonitor> monitor = engine_.monitor;
  // The timer brings no summary of its own, so the current one is fetched, or an empty one if the
  // monitor is gone.
  auto currentSummary = [monitor](double) {
    const auto strong = monitor.lock();
    return strong ? strong->summary.get() : TrashSummary{};
  };
  // combineLatest waits for a value from both sides, and prepend supplies one for the schedule, so
  // summaries get through before the schedule first changes. The timer is needed because the night
  // before a pickup arrives without any data changing.
  subscriptions_.push_back(
      refreshLater(engine_.monitor->summary.publisher()
                       .combineLatest(engine_.schedule->objectWillChange().prepend(Unit{}))
                       .map([](const std::pair<TrashSummary, Unit>& pair) { return pair.first; })
                       .merge(timerPublisher(loop, refreshSeconds).map(currentSummary))));
  subscriptions_.push_back(refreshLater(engine_.monitor->status.publisher()));
  // A new list of items has replaced the last one: once the panel has been rebuilt on it
  // (a later turn), what the read and the old list freed goes back to the system.
  subscriptions_.push_back(engine_.monitor->items.subscribe(
      [&loop](const std::vector<TrashItem>&) { loop.post(FreedMemory::release); }));
}

CanStateInputs StatusItemController::canStateInputs() const {
  const TrashSummary summary = engine_.monitor->summary.get();
  const PickupSchedule& schedule = *engine_.schedule;
  return CanStateInputs{summary.count, summary.bytes, schedule.sizeLimitGB(), schedule.itemLimit(),
                        schedule.isNightBefore(desktop_.now(), desktop_.calendar)};
}

void StatusItemController::refresh() {
  // Drawing now would overwrite the animation's picture; the skipped refresh is made up for in
  // truckRunFinished().
  if (truckRun_ && truckRun_->isRunning()) return;
  const bool failed = engine_.monitor->status.get().kind == TrashMonitor::Status::Kind::failed;
  // The previous state goes in beside the new one and the failure flag, and the answer is kept for
  // the next call and as the truck's starting picture.
  shownState_ = displayed(canState(canStateInputs()), shownState_, failed);
  if (statusItem_->hasButton()) showCan();
  if (flies_) {
    // Set before updateFlies(), so that the update works with the new cadence.
    flies_->cadence = flyCadence(canStateInputs());
    updateFlies();
  }
}

void StatusItemController::showCan() {
  const bool dot = engine_.pickup->state().showsDot();
  const auto can = CanImage::make(shownState_, dot, *desktop_.assets, desktop_.imageScale);
  if (can) {
    statusItem_->setImage(can->image, true);
    statusItem_->setAccessibilityDescription(can->description);
  } else {
    // With no picture for the state, the old one and its description are cleared rather than left
    // to show something outdated.
    statusItem_->setImage(std::nullopt, true);
    statusItem_->setAccessibilityDescription("");
  }
}

void StatusItemController::togglePanel() {
  if (isPanelOpen()) {
    closePanel();
  } else {
    openPanel();
  }
}

void StatusItemController::openPanel() {
  if (!statusItem_->hasButton()) return;
  panel_->setOrigin(PanelPlacement::origin(panel_->size(), statusItem_->buttonFrame(),
                                           statusItem_->bar(), *desktop_.screens));
  // The refresh is started but not awaited, so the panel opens at once with the items at hand.
  spawnWeakly(*desktop_.loop, std::weak_ptr<TrashMonitor>(engine_.monitor),
              [](std::shared_ptr<TrashMonitor> monitor) { return monitor->refreshItems(); });
  // Opening the panel counts as seeing the news; the change is published, and the subscription
  // redraws the can without its dot.
  engine_.pickup->state().setShowsDot(false);
  panel_->orderFront(true);
  // Must follow orderFront(), because it reads whether the panel is open.
  updateFlies();
  statusItem_->setHighlighted(true);
  // The coordinator's hook can call this while the panel is already open, so the earlier watch is
  // dropped before a new one is installed.
  outsideClickWatch_.cancel();
  outsideClickWatch_ = desktop_.outsideClicks->install(
      weakly(weak_from_this(), [](StatusItemController& c) { c.closePanel(); }));
}

void StatusItemController::closePanel() {
  panel_->orderOut();
  // Comes after orderOut() for the same reason as in openPanel().
  updateFlies();
  statusItem_->setHighlighted(false);
  outsideClickWatch_.cancel();
}

void StatusItemController::playTruckRun(bool hold) {
  if (!truckRun_ || truckRun_->isRunning()) return;
  const CanState endState = CanState::empty;
  // The run ends on an empty can, so one that already looks empty starts as full; otherwise there
  // would be nothing to see emptied.
  const CanState from = shownState_ == CanState::empty ? CanState::full : shownState_;
  const Overlays& o = desktop_.overlays;
  TruckSound::playHonk(engine_.settings->truckSounds(), *o.sound, *o.microphone, o.resources);
  truckRun_->run(from, endState, true, hold,
                 weakly(weak_from_this(), [](StatusItemController& c) { c.truckRunFinished(); }));
  // Called after run(), so the flies are told that the truck is under way.
  updateFlies();
}

void StatusItemController::releaseTruck(bool emptied) {
  // If nothing was emptied, the can goes back to shownState_, which still has its value from
  // before the run because refresh() leaves it alone meanwhile.
  if (truckRun_) truckRun_->releaseHold(emptied ? CanState::empty : shownState_);
}

// Brings the can up to date with whatever changed during the run.
void StatusItemController::truckRunFinished() {
  updateFlies();
  refresh();
}

}  // namespace bramblet
