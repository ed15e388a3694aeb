/*
 * Ties the first run's model, view and window together and reports its end to the owner. create()
 * constructs the controller and then builds the view and window, whose events come back through
 * weak callbacks. The flags finished_ and closeReported_ decide which owner callback may still
 * fire.
 */
#include "onboarding/OnboardingWindowController.h"

#include <stdexcept>

#include "platform/async/Task.h"
#include "platform/async/Weak.h"

namespace bramblet {

namespace {

OnboardingModel::Dependencies modelDependencies(OnboardingWindowController::Engine engine,
                                                OnboardingModel::OpenURL openURL) {
  return {.schedule = std::move(engine.schedule),
          .monitor = std::move(engine.monitor),
          .notifier = std::move(engine.notifier),
          .defaults = std::move(engine.defaults),
          .coordinator = std::move(engine.coordinator),
          .openURL = std::move(openURL)};
}

// The controller stays alive until the re-check is done.
Task<void> recheck(std::shared_ptr<OnboardingWindowController> controller) {
  co_await controller->model().recheckPermission();
}

}  // namespace

std::shared_ptr<OnboardingWindowController> OnboardingWindowController::create(Engine engine,
                                                                               Desktop desktop) {
  if (!desktop.makeWindow || !desktop.loop) {
    throw std::invalid_argument("OnboardingWindowController: the desktop is incomplete");
  }
  std::shared_ptr<OnboardingWindowController> controller(
      new OnboardingWindowController(std::move(engine), std::move(desktop)));
  // A separate step because weak_from_this() is empty inside the constructor: no shared_ptr owns
  // the object yet.
  controller->build();
  return controller;
}

OnboardingWindowController::OnboardingWindowController(Engine engine, Desktop desktop)
    : desktop_(std::move(desktop)),
      model_(std::make_shared<OnboardingModel>(
          modelDependencies(std::move(engine), desktop_.openURL))) {}

void OnboardingWindowController::build() {
  view_ = std::make_shared<OnboardingView>(model_, *desktop_.loop, desktop_.now, desktop_.calendar);
  window_ = desktop_.makeWindow(view_);
  window_->setTitle(title);
  // The controller owns the window and the model, so strong references in their callbacks would
  // form a cycle and keep all three alive.
  const std::weak_ptr<OnboardingWindowController> self = weak_from_this();
  window_->setOnClose(weakly(self, [](OnboardingWindowController& c) { c.windowWillClose(); }));
  window_->setOnBecameActive(
      weakly(self, [](OnboardingWindowController& c) { c.windowDidBecomeKey(); }));
  model_->onFinish = weakly(self, [](OnboardingWindowController& c) { c.didFinish(); });
}

OnboardingWindowController::~OnboardingWindowController() {
  model_->onFinish = nullptr;
  // The owner may let go of the controller from inside the window's own close handling:
  // the window goes on a later turn.
  if (window_) {
    // std::function needs a copyable callable, hence the change from unique_ptr to shared_ptr. The
    // empty lambda only carries the window, which goes when the loop discards it.
    desktop_.loop->post([window = std::shared_ptr<TitledWindow>(std::move(window_))] {});
  }
}

void OnboardingWindowController::showWindow() { window_->present(); }

void OnboardingWindowController::didFinish() {
  if (finished_) return;
  const auto self = shared_from_this();  // onComplete may drop the owner's reference
  // Set before the window closes, so the close event this causes stops at the guard in
  // windowWillClose() and onClose stays silent.
  finished_ = true;
  if (onComplete) onComplete();
  window_->close();
}

void OnboardingWindowController::windowWillClose() {
  if (finished_ || closeReported_) return;
  // Keeps the controller alive to the end of this call even if onClose drops the owner's
  // reference.
  const auto self = shared_from_this();
  closeReported_ = true;
  if (onClose) onClose();
}

void OnboardingWindowController::windowDidBecomeKey() {
  spawn(*desktop_.loop, recheck(shared_from_this()));
}

}  // namespace bramblet
