#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Notifier.h"
#include "engine/PickupCoordinator.h"
#include "engine/PickupSchedule.h"
#include "engine/TrashMonitor.h"
#include "onboarding/OnboardingModel.h"
#include "onboarding/OnboardingView.h"
#include "platform/async/RunLoop.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/core/UserDefaults.h"
#include "platform/desktop/TitledWindow.h"

namespace bramblet {

// Owns the first run: its model, its view and the window that shows them. Finishing the walk-
// through ("Done") calls onComplete and closes the window; closing the window before that calls
// onClose. Each fires at most once, and the owner may drop the controller from inside either:
// the window is let go of on a later turn, never inside its own close handling. Every time the
// window becomes active a refused Finder permission is checked again. Main thread only; made
// by create().
class OnboardingWindowController : public std::enable_shared_from_this<OnboardingWindowController> {
 public:
  static constexpr const char* title = "Welcome to Bramblet";

  // The engine's objects the first run reads and drives; all are required.
  struct Engine {
    std::shared_ptr<PickupSchedule> schedule;
    std::shared_ptr<TrashMonitor> monitor;
    std::shared_ptr<Notifier> notifier;
    std::shared_ptr<UserDefaults> defaults;
    std::shared_ptr<PickupCoordinator> coordinator;
  };

  // What the window is made and shown with.
  struct Desktop {
    std::function<std::unique_ptr<TitledWindow>(std::shared_ptr<OnboardingView>)> makeWindow;
    OnboardingModel::OpenURL openURL;  // the denied screen's settings page
    RunLoop* loop = nullptr;           // must outlive the controller and its window
    Clock now = systemClock();
    std::function<Calendar()> calendar = Calendar::current;
  };

  static std::shared_ptr<OnboardingWindowController> create(Engine engine, Desktop desktop);
  ~OnboardingWindowController();
  OnboardingWindowController(const OnboardingWindowController&) = delete;
  OnboardingWindowController& operator=(const OnboardingWindowController&) = delete;

  // Centres the window on the pointer's screen and brings it to the front, active.
  void showWindow();

  std::function<void()> onComplete;
  std::function<void()> onClose;

  bool finished() const { return finished_; }
  OnboardingModel& model() const { return *model_; }
  OnboardingView& view() const { return *view_; }
  TitledWindow& window() const { return *window_; }

 private:
  OnboardingWindowController(Engine engine, Desktop desktop);
  void build();
  void didFinish();
  void windowWillClose();
  void windowDidBecomeKey();

  Desktop desktop_;
  std::shared_ptr<OnboardingModel> model_;
  std::shared_ptr<OnboardingView> view_;
  std::unique_ptr<TitledWindow> window_;
  bool finished_ = false;
  bool closeReported_ = false;
};

}  // namespace bramblet
