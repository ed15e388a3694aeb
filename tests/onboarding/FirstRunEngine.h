#pragma once

#include <memory>
#include <utility>

#include "HeldTrashProvider.h"
#include "engine/FakeNotifier.h"
#include "engine/FakeTrashEmptier.h"
#include "engine/FirstSeenStore.h"
#include "engine/PickupCoordinator.h"
#include "engine/PickupSchedule.h"
#include "engine/PickupState.h"
#include "engine/ReceiptStore.h"
#include "engine/TrashMonitor.h"
#include "onboarding/OnboardingModel.h"
#include "platform/async/RunLoop.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/core/UserDefaults.h"
#include "support/TempDir.h"

namespace bramblet::testing {

// The engine a first run drives, on `loop` with the clock standing at `now` (UTC): settings in
// memory, stores in a folder of its own, a provider whose answers wait while it is told to
// hold, the notifier the test passes, and a coordinator over them made when asked.
struct FirstRunEngine {
  FirstRunEngine(RunLoop& runLoop, Date startTime, std::shared_ptr<FakeNotifier> fakeNotifier)
      : loop(runLoop), now(startTime), notifier(std::move(fakeNotifier)) {}

  std::shared_ptr<PickupCoordinator> makeCoordinator() {
    return std::make_shared<PickupCoordinator>(PickupCoordinator::Dependencies{
        .schedule = schedule,
        .state = state,
        .monitor = monitor,
        .receipts = std::make_shared<ReceiptStore>(dir / "receipts.json"),
        .emptier = std::make_shared<FakeTrashEmptier>(),
        .notifier = notifier,
        .isPaused = [] { return false; },
        .remindsNightBefore = [] { return true; },
        .isFirstRunComplete = [this] { return defaults->boolean(OnboardingModel::completedKey); },
        .now = [this] { return now; },
        .calendar = calendar,
        .loop = &loop,
        .wakes = nullptr});
  }

  RunLoop& loop;
  TempDir dir;
  Calendar calendar{"en_US", "UTC"};
  Date now;
  std::shared_ptr<InMemoryDefaults> defaults = std::make_shared<InMemoryDefaults>();
  std::shared_ptr<PickupSchedule> schedule = std::make_shared<PickupSchedule>(*defaults);
  std::shared_ptr<PickupState> state = std::make_shared<PickupState>(*defaults);
  std::shared_ptr<HeldTrashProvider> provider = std::make_shared<HeldTrashProvider>();
  std::shared_ptr<TrashMonitor> monitor = std::make_shared<TrashMonitor>(
      provider, std::make_shared<FirstSeenStore>(dir / "first-seen.json"), loop,
      [this] { return now; }, calendar);
  std::shared_ptr<FakeNotifier> notifier;
};

}  // namespace bramblet::testing
