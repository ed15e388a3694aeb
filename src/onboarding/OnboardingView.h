#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "onboarding/MotionMode.h"
#include "onboarding/OnboardingModel.h"
#include "platform/async/RunLoop.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/observe/Subscription.h"
#include "platform/ui/View.h"

namespace bramblet {

// The first run's root view: one screen at a time on the window colour, sliding in the
// direction of travel (a short cross-fade under reduced motion), the step dots and the button
// bar, whose buttons call the model. The screen shown follows the model's one main-loop turn
// late and animated: the model's screen as it is at that turn, so two changes within one
// turn show the last. Main thread only; made with std::make_shared; `loop` runs the bar's
// tasks and the late update, and must outlive the view.
class OnboardingView : public std::enable_shared_from_this<OnboardingView> {
 public:
  using Screen = OnboardingModel::Screen;

  // One button of the bar.
  struct BarButton {
    std::string title;
    bool primary = false;
    bool enabled = true;
    bool busy = false;
    std::string accessibilityLabel;
    std::function<void()> action;
  };

  OnboardingView(std::shared_ptr<OnboardingModel> model, RunLoop& loop, Clock now = systemClock(),
                 std::function<Calendar()> calendar = Calendar::current);
  OnboardingView(const OnboardingView&) = delete;
  OnboardingView& operator=(const OnboardingView&) = delete;

  // Calls `changed` at every change the view shows (the model's, the schedule's and its own),
  // until the subscription goes.
  Subscription observe(std::function<void()> changed);

  ui::View body() const;
  // The view for a motion mode (the body reads it from the environment).
  ui::View body(MotionMode motion) const;

  Screen shown() const { return shown_; }
  // Whether the last change of screen went forward (or stayed at the same place in the order).
  bool forward() const { return forward_; }
  std::vector<BarButton> barButtons() const;
  OnboardingModel& model() const { return *model_; }

  // A screen's place in the walk-through (the direction of a change follows it) and its lit
  // step dot (none on the closing screen).
  static int order(Screen screen);
  static std::optional<int> activeDot(Screen screen);
  static std::string name(Screen screen);

 private:
  void screenMayHaveChanged();
  void showLatestScreen();
  void notify() const;
  ui::View bar() const;

  std::shared_ptr<OnboardingModel> model_;
  RunLoop& loop_;
  Clock now_;
  std::function<Calendar()> calendar_;
  Screen shown_;
  bool forward_ = true;
  bool updatePosted_ = false;
  Subscription modelChanges_;
  std::shared_ptr<std::function<void()>> changed_ = std::make_shared<std::function<void()>>();
};

}  // namespace bramblet
