#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FirstRunEngine.h"
#include "engine/FakeNotifier.h"
#include "onboarding/OnboardingWindowController.h"
#include "platform/async/RunLoop.h"
#include "platform/desktop/TitledWindow.h"
#include "support/LocalTime.h"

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
// `loop`, on Monday 3 June 2024 at 12:00; the default pickup is Tuesday 07:00) and the window
// controller over it, made with a window of the test's choice.
struct FirstRunBed : FirstRunEngine {
  explicit FirstRunBed(RunLoop& runLoop)
      : FirstRunEngine(runLoop, localTime(Calendar("en_US", "UTC"), 2024, 6, 3, 12, 0),
                       std::make_shared<FakeNotifier>()) {
    provider->holdsPermission = false;
  }

  std::shared_ptr<OnboardingWindowController> makeController(
      std::function<std::unique_ptr<TitledWindow>(std::shared_ptr<OnboardingView>)> makeWindow) {
    coordinator = makeCoordinator();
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

  std::shared_ptr<PickupCoordinator> coordinator;
  std::vector<std::string> opened;
  WatchedWindow* fake = nullptr;
  bool windowGone = false;
};

}  // namespace bramblet::testing
