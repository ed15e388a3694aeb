/*
 * Shows the model's current screen with step dots and a button bar, and animates the move from one
 * screen to the next. A model change posts one update to the run loop; that turn compares the
 * model's screen with shown_, sets the direction and then swaps the screen. Both body() and
 * barButtons() work from shown_, not from the model's screen, so content, dots and buttons change
 * together. Observers are told through the shared slot changed_, and button actions call the
 * model, whose change starts the cycle again.
 */
#include "onboarding/OnboardingView.h"

#include <Qt>

#include "onboarding/OnboardingButtonStyle.h"
#include "onboarding/OnboardingMotion.h"
#include "onboarding/OnboardingPalette.h"
#include "onboarding/OnboardingScreens.h"
#include "onboarding/StepDots.h"
#include "platform/async/Task.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Transaction.h"

namespace bramblet {

using namespace ui;
using Screen = OnboardingModel::Screen;
using CheckKind = OnboardingModel::FinderCheck::Kind;

namespace {

constexpr double kWidth = 520;
constexpr double kHeight = 480;
constexpr double kSlide = 24;
constexpr double kBarHeight = 36;

// The new screen travels from the side it is headed away from: going forward it starts 24 to the
// right and moves to its place, going back it starts 24 to the left.
Transition insertion(MotionMode motion, bool forward) {
  if (motion == MotionMode::reduced) return Transition::fade(OnboardingMotion::reduced());
  return Transition::move({forward ? kSlide : -kSlide, 0}, OnboardingMotion::screenIn());
}

// Mirrors insertion(): going forward the old screen leaves to the left while the new one comes in
// from the right, so both move the same way.
Transition removal(MotionMode motion, bool forward) {
  if (motion == MotionMode::reduced) return Transition::fade(OnboardingMotion::reduced());
  return Transition::move({forward ? -kSlide : kSlide, 0}, OnboardingMotion::screenOut());
}

}  // namespace

OnboardingView::OnboardingView(std::shared_ptr<OnboardingModel> model, RunLoop& loop, Clock now,
                               std::function<Calendar()> calendar)
    : model_(std::move(model)),
      loop_(loop),
      now_(std::move(now)),
      calendar_(std::move(calendar)),
      shown_(model_->screen()) {
  // Both calls are needed: the first follows a change of screen, while notify() covers changes
  // within a screen, such as the check's asking state that the bar shows.
  modelChanges_ = model_->objectWillChange().subscribe([this](const Unit&) {
    screenMayHaveChanged();
    notify();
  });
}

// There is a single slot for the callback: a second call replaces the first one, and ending either
// subscription empties it, so keep one observer at a time.
Subscription OnboardingView::observe(std::function<void()> changed) {
  *changed_ = std::move(changed);
  // Captures the slot rather than the view, so a schedule change arriving after the view has gone
  // still finds valid memory.
  auto schedule = model_->schedule->objectWillChange().subscribe([changed = changed_](const Unit&) {
    if (*changed) (*changed)();
  });
  auto held = std::make_shared<Subscription>(std::move(schedule));
  return Subscription([held, own = changed_] {
    held->cancel();
    *own = nullptr;
  });
}

// The model announces a change before making it, so a callback should mark itself for a rebuild
// and not read the new state at once.
void OnboardingView::notify() const {
  if (*changed_) (*changed_)();
}

void OnboardingView::screenMayHaveChanged() {
  // The model tells before it changes: the screen is read on the later turn, as it then is.
  if (updatePosted_) return;
  updatePosted_ = true;
  // The weak pointer lets the view go while the turn is pending. It needs an owning shared_ptr:
  // without one lock() fails, updatePosted_ stays true and shown_ never moves again.
  loop_.post([weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->showLatestScreen();
  });
}

void OnboardingView::showLatestScreen() {
  // Cleared before the early return and before observers run, so a change made from here on can
  // post its own turn.
  updatePosted_ = false;
  const Screen latest = model_->screen();
  if (latest == shown_) return;
  // From sizeLimit to pickupDay is 1 >= 2, false, so the move goes back. Equal places, such as
  // denied to found (both 4), count as forward.
  const bool forward = order(latest) >= order(shown_);
  // When the direction is unchanged, the shown screen already carries the right removal and needs
  // no extra pass.
  if (forward != forward_) {
    // The leaving screen takes its way out from the layout before it goes.
    withoutAnimation([&] {
      forward_ = forward;
      notify();
    });
  }
  withAnimation([&] {
    shown_ = latest;
    notify();
  });
}

int OnboardingView::order(Screen screen) {
  switch (screen) {
    case Screen::welcome:
      return 0;
    case Screen::pickupDay:
      return 1;
    case Screen::sizeLimit:
      return 2;
    case Screen::check:
      return 3;
    case Screen::found:
    case Screen::denied:
    case Screen::unavailable:
      return 4;
    case Screen::menuBar:
      return 5;
    case Screen::allSet:
      return 6;
  }
  return 0;
}

// Differs from order() after the check: the outcomes take a place of their own there (4) but no
// dot here, so menuBar is place 5 and dot 4.
std::optional<int> OnboardingView::activeDot(Screen screen) {
  switch (screen) {
    case Screen::found:
    case Screen::denied:
    case Screen::unavailable:
      return 3;  // the check's outcomes stay on the check's dot
    case Screen::menuBar:
      return 4;
    case Screen::allSet:
      return std::nullopt;
    default:
      return order(screen);
  }
}

// The names serve as view identities in body() and as the bar's animation value, so they must
// differ from screen to screen; two alike would swap without a transition.
std::string OnboardingView::name(Screen screen) {
  switch (screen) {
    case Screen::welcome:
      return "welcome";
    case Screen::pickupDay:
      return "pickupDay";
    case Screen::sizeLimit:
      return "sizeLimit";
    case Screen::check:
      return "check";
    case Screen::found:
      return "found";
    case Screen::denied:
      return "denied";
    case Screen::unavailable:
      return "unavailable";
    case Screen::menuBar:
      return "menuBar";
    case Screen::allSet:
      return "allSet";
  }
  return "welcome";
}

std::vector<OnboardingView::BarButton> OnboardingView::barButtons() const {
  const std::shared_ptr<OnboardingModel> model = model_;
  // The actions hold the model and a plain pointer to the loop, not the view, so a kept button
  // does not keep the view alive.
  RunLoop* loop = &loop_;
  const BarButton back{"Back", false, true, false, "Back", [model] { model->back(); }};
  const BarButton next{"Next", true, true, false, "Next", [model] { model->next(); }};
  switch (shown_) {
    case Screen::welcome:
      return {
          {"Start the route", true, true, false, "Start the route", [model] { model->next(); }}};
    case Screen::pickupDay:
    case Screen::sizeLimit:
    case Screen::found:
    case Screen::menuBar:
      return {back, next};
    case Screen::check: {
      // While Finder is being asked both buttons are disabled, so the bar can neither start a
      // second check nor leave. The visible title stays the same; only the accessibility label
      // tells of the progress.
      const bool asking = model->check.get().kind == CheckKind::asking;
      BarButton leave = back;
      leave.enabled = !asking;
      return {leave,
              {"Check my can", true, !asking, asking, asking ? "Checking your can" : "Check my can",
               [model, loop] { spawn(*loop, model->checkCan()); }}};
    }
    case Screen::denied:
      return {back, {"Open System Settings", true, true, false, "Open System Settings", [model] {
                       model->openURL(OnboardingModel::automationSettingsURL);
                     }}};
    case Screen::unavailable:
      return {back, {"Try again", true, true, false, "Try again", [model, loop] {
                       spawn(*loop, model->retryCheck());
                     }}};
    case Screen::allSet:
      return {
          {"Done", true, true, false, "Done", [model, loop] { spawn(*loop, model->finish()); }}};
  }
  return {};
}

View OnboardingView::bar() const {
  std::vector<View> buttons;
  for (const BarButton& button : barButtons()) {
    const OnboardingButtonStyle style{button.primary ? OnboardingButtonStyle::Kind::primary
                                                     : OnboardingButtonStyle::Kind::secondary,
                                      button.busy};
    View shown = Button(Text(button.title), style, button.action)
                     .accessibilityLabel(button.accessibilityLabel);
    // The primary button is the default one: Return (or Enter) presses it.
    if (button.primary) {
      shown = shown.keyboardShortcut({Qt::Key_Return}, button.action)
                  .keyboardShortcut({Qt::Key_Enter}, button.action);
    }
    // Applied last, so it wraps the button together with its shortcuts.
    buttons.push_back(shown.disabled(!button.enabled));
  }
  // The inner frame fixes the height and keeps the row's own width for the clip; the outer one
  // spans the window. The bar ends at 424 + 36 = 460, 20 above the bottom edge.
  return HStack(VerticalAlignment::center, 8, std::move(buttons))
      .frame(std::nullopt, kBarHeight)
      .clipped()
      .frame(kWidth, kBarHeight)
      .offset(0, 424)
      // The buttons of the new screen are there at once: a bar growing under its clip would
      // show half a button.
      .animation(std::nullopt, name(shown_));
}

View OnboardingView::body() const {
  // The reader owns the view through shared_from_this(), which throws std::bad_weak_ptr if no
  // shared_ptr owns the view.
  return EnvironmentReader([self = shared_from_this()](const Environment& env) {
    return self->body(env.reduceMotion ? MotionMode::reduced : MotionMode::full);
  });
}

View OnboardingView::body(MotionMode motion) const {
  const OnboardingScreens screens{model_, model_->schedule, now_, calendar_, motion};
  View screen = screens.body(shown_)
                    .frame(kWidth, kHeight, Alignment::topLeading)
                    .id(name(shown_))
                    .transition(insertion(motion, forward_), removal(motion, forward_));
  const std::optional<int> dot = activeDot(shown_);
  View dots = StepDots{dot}
                  .body()
                  .opacity(shown_ == Screen::allSet ? 0 : 1)
                  .animation(OnboardingMotion::dots(), dot)
                  .offset(221, 402);
  // The window colour lies beneath the stack, not in it: a leaving screen is drawn behind the
  // stack's children, and must stay in front of the colour.
  return ZStack(Alignment::topLeading, {screen, dots, bar()})
      .frame(kWidth, kHeight, Alignment::topLeading)
      .background(Rectangle().fill(OnboardingPalette::window()))
      .clipped();
}

}  // namespace bramblet
