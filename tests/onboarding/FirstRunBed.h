#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HeldTrashProvider.h"
#include "engine/FakeNotifier.h"
#include "engine/FakeTrashEmptier.h"
#include "engine/FirstSeenStore.h"
#include "engine/PickupCoordinator.h"
#include "engine/PickupState.h"
#include "engine/ReceiptStore.h"
#include "onboarding/OnboardingWindowController.h"
#include "platform/async/RunLoop.h"
#include "platform/desktop/TitledWindow.h"
#include "support/LocalTime.h"
#include "support/TempDir.h"

namespace bramblet::testing {

// A fake window that tells when it is let go of.
class WatchedWindow : public FakeTitledWindow {
 public:
  explicit WatchedWindow(bool* gone) : gone_(gone) {}
  ~WatchedWindow() override { *gone_ = true; }

 private:
  bool* gone_;
};

// The engine a first run drives (a provider that answers at once unless told to hold, on
// `loop`) and the window controller over it, made with a window of the test's choice.
struct FirstRunBed {
  explicit FirstRunBed(RunLoop& runLoop) : loop(runLoop) { provider->holdsPermission = false; }

  std::shared_ptr<OnboardingWindowController> makeController(
      std::function<std::unique_ptr<TitledWindow>(std::shared_ptr<OnboardingView>)> makeWindow) {
    coordinator = std::make_shared<PickupCoordinator>(PickupCoordinator::Dependencies{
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
    return OnboardingWindowController::create(
        {.schedule = schedule,
         .monitor = monitor,
         .notifier = notifier,
         .defaults = defaults,
         .coordinator = coordinator},
        {.makeWindow = std::move(makeWindow),
         .openURL = [this](const std::string& url) { opened.push_back(url); },
         .loop = &loop,
         .now = [this] { return now; },
         .calendar = [this] { return calendar; }});
  }

  // A controller with a fake window; `fake` points at it while it lives.
  std::shared_ptr<OnboardingWindowController> makeFakeController() {
    return makeController([this](std::shared_ptr<OnboardingView>) {
      auto window = std::make_unique<WatchedWindow>(&windowGone);
      fake = window.get();
      return window;
    });
  }

  RunLoop& loop;
  TempDir dir;
  Calendar calendar{"en_US", "UTC"};
  // Monday 3 June 2024, 12:00; the default pickup is Tuesday 07:00.
  Date now = localTime(calendar, 2024, 6, 3, 12, 0);
  std::shared_ptr<InMemoryDefaults> defaults = std::make_shared<InMemoryDefaults>();
  std::shared_ptr<PickupSchedule> schedule = std::make_shared<PickupSchedule>(*defaults);
  std::shared_ptr<PickupState> state = std::make_shared<PickupState>(*defaults);
  std::shared_ptr<HeldTrashProvider> provider = std::make_shared<HeldTrashProvider>();
  std::shared_ptr<TrashMonitor> monitor = std::make_shared<TrashMonitor>(
      provider, std::make_shared<FirstSeenStore>(dir / "first-seen.json"), loop,
      [this] { return now; }, calendar);
  std::shared_ptr<FakeNotifier> notifier = std::make_shared<FakeNotifier>();
  std::shared_ptr<PickupCoordinator> coordinator;
  std::vector<std::string> opened;
  WatchedWindow* fake = nullptr;
  bool windowGone = false;
};

}  // namespace bramblet::testing
