// The status item controller's truck and fly steps, with the engine on a manual run loop.
#include <gtest/gtest.h>

#include "platform/async/Continuation.h"
#include "platform/desktop/MicrophoneUsage.h"
#include "platform/desktop/OverlaySupport.h"
#include "platform/desktop/SoundPlayer.h"
#include "tests/shell/RecordingStages.h"
#include "tests/shell/ShellTestbed.h"

namespace bramblet {
namespace {

using testing::RecordingFlyStage;
using testing::RecordingTruckStage;
using Phase = TruckRunFrame::Phase;

// Empties only when the test lets it.
class HeldEmptier : public TrashEmptier {
 public:
  Task<void> empty(EmptyConfirmation) override {
    auto keep = [this](Continuation<void> c) { pending.emplace(c); };
    co_await suspendWith<void>(keep);
  }
  std::optional<Continuation<void>> pending;
};

struct OverlaysFixture {
  OverlaysFixture() {
    // The coordinator again, with an empty that takes as long as the test wants.
    PickupCoordinator::Dependencies dependencies{.schedule = bed.schedule,
                                                 .state = bed.state,
                                                 .monitor = bed.monitor,
                                                 .receipts = bed.receipts,
                                                 .emptier = emptier,
                                                 .notifier = bed.notifier,
                                                 .isPaused = [] { return false; },
                                                 .remindsNightBefore = [] { return true; },
                                                 .isFirstRunComplete = [] { return true; },
                                                 .now = [this] { return bed.now; },
                                                 .calendar = bed.calendar,
                                                 .loop = &bed.loop,
                                                 .wakes = nullptr};
    bed.pickup = std::make_shared<PickupCoordinator>(std::move(dependencies));

    auto desktop = bed.desktop();
    bed.statusItem->frame = makeScreenRect(1000, 777, 22, 22);
    bed.statusItem->trayBar = TrayBar{makeScreenRect(900, 776, 200, 24)};
    auto truck = std::make_unique<RecordingTruckStage>();
    auto flies = std::make_unique<RecordingFlyStage>();
    truckStage = truck.get();
    flyStage = flies.get();
    desktop.overlays.truckStage = std::move(truck);
    desktop.overlays.flyStage = std::move(flies);
    desktop.overlays.support = support;
    desktop.overlays.reduceMotion = reduceMotion;
    desktop.overlays.sound = sound;
    desktop.overlays.microphone = microphone;
    desktop.overlays.resources = Resources::main();
    controller = StatusItemController::create(bed.engine(), std::move(desktop));
    bed.loop.runUntilIdle();
  }

  // 90 of a 100-item limit: a full can with flies.
  void fillCan() {
    bed.schedule->setItemLimit(100);
    bed.setSummary(90, 1000);
    bed.loop.runUntilIdle();
  }

  testing::ShellTestbed bed;
  std::shared_ptr<HeldEmptier> emptier = std::make_shared<HeldEmptier>();
  std::shared_ptr<FakeOverlaySupport> support = std::make_shared<FakeOverlaySupport>();
  std::shared_ptr<FakeReduceMotion> reduceMotion = std::make_shared<FakeReduceMotion>();
  std::shared_ptr<FakeSoundPlayer> sound = std::make_shared<FakeSoundPlayer>();
  std::shared_ptr<FakeMicrophoneUsage> microphone = std::make_shared<FakeMicrophoneUsage>();
  RecordingTruckStage* truckStage = nullptr;
  RecordingFlyStage* flyStage = nullptr;
  std::shared_ptr<StatusItemController> controller;
};

TEST(StatusItemOverlays, FliesBuzzAroundAFullCanAndHideWhileThePanelIsOpen) {
  OverlaysFixture f;
  EXPECT_FALSE(f.flyStage->shown);
  f.fillCan();
  EXPECT_TRUE(f.flyStage->shown);
  f.controller->openPanel();
  EXPECT_FALSE(f.flyStage->shown);
  f.controller->closePanel();
  EXPECT_TRUE(f.flyStage->shown);
}

TEST(StatusItemOverlays, APickupHoldsTheCanUpThroughALongEmptyAndTheRunEndsAfterIt) {
  OverlaysFixture f;
  f.bed.provider->trashItems = {TrashItem{.id = "file:///t/files/a", .name = "a", .bytes = 10}};
  f.fillCan();
  ASSERT_TRUE(f.flyStage->shown);
  f.bed.now = Date(739'123'200 + 19 * 3600 + 60);  // Tuesday 07:01, a minute after the pickup
  f.bed.pickup->start();
  f.bed.loop.runUntilIdle();
  ASSERT_TRUE(f.emptier->pending);
  EXPECT_TRUE(f.truckStage->shown);
  EXPECT_FALSE(f.flyStage->shown);  // they stay away from the truck
  EXPECT_EQ(f.sound->played.size(), 1u);

  f.bed.loop.advance(45);  // the empty goes on
  EXPECT_TRUE(f.controller->truckRun()->isRunning());
  EXPECT_EQ(f.truckStage->frames.back().canState, CanState::full);
  EXPECT_NE(f.truckStage->frames.back().phase, Phase::pullAway);

  f.bed.provider->trashItems.clear();
  f.emptier->pending->resume();
  f.bed.loop.runUntilIdle();
  f.bed.loop.advance(1.5);
  EXPECT_EQ(f.truckStage->frames.back().canState, CanState::empty);
  f.bed.loop.advance(15);
  EXPECT_FALSE(f.controller->truckRun()->isRunning());
  EXPECT_FALSE(f.truckStage->shown);
  EXPECT_EQ(f.controller->shownState(), CanState::empty);
  EXPECT_EQ(f.bed.receipts->receipts.get().size(), 1u);
}

TEST(StatusItemOverlays, ATruckReleasedWithoutAnEmptySetsTheCanDownAsItWas) {
  OverlaysFixture f;
  f.fillCan();
  f.controller->playTruckRun(true);
  f.bed.loop.advance(4);
  f.controller->releaseTruck(false);
  f.bed.loop.advance(1);
  EXPECT_EQ(f.truckStage->frames.back().canState, CanState::full);
  f.bed.loop.advance(15);
  EXPECT_FALSE(f.controller->truckRun()->isRunning());
  EXPECT_TRUE(f.flyStage->shown);  // back once the truck has gone
}

TEST(StatusItemOverlays, TheHonkWaitsForTheSwitchAndAQuietMicrophone) {
  OverlaysFixture f;
  f.bed.settings->setTruckSounds(false);
  f.controller->playTruckRun(true);
  f.controller->truckRun()->finish();
  f.bed.settings->setTruckSounds(true);
  f.microphone->inUse = true;
  f.controller->playTruckRun(true);
  EXPECT_TRUE(f.sound->played.empty());
}

TEST(StatusItemOverlays, AScreenChangeEndsTheRunAndLeavesNoStrip) {
  OverlaysFixture f;
  f.controller->playTruckRun(true);
  ASSERT_TRUE(f.truckStage->shown);
  f.bed.screens->change(f.bed.screens->all);
  EXPECT_FALSE(f.truckStage->shown);
  EXPECT_FALSE(f.controller->truckRun()->isRunning());
  f.controller->releaseTruck(true);  // the pickup's release finds no run: nothing happens
}

TEST(StatusItemOverlays, WithoutACompositorThePickupCrossFadesTheCan) {
  OverlaysFixture f;
  f.support->compositor = false;
  f.fillCan();
  EXPECT_FALSE(f.flyStage->shown);
  f.controller->playTruckRun(true);
  EXPECT_EQ(f.truckStage->shows, 0);
  EXPECT_EQ(f.bed.statusItem->fadeSeconds, TruckRunAnimator::crossFadeSeconds);
  f.bed.loop.advance(0.2);
  EXPECT_FALSE(f.controller->truckRun()->isRunning());
}

}  // namespace
}  // namespace bramblet
