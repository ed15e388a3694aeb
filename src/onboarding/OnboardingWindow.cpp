/*
 * Hosts the onboarding view in a titled window and rebuilds it on each change; the lambdas' raw
 * pointers hold because members are destroyed in reverse order: window, host, view.
 */
#include "onboarding/OnboardingWindow.h"

namespace bramblet {

OnboardingWindow::OnboardingWindow(std::shared_ptr<OnboardingView> view,
                                   ui::Environment environment)
    : view_(std::move(view)) {
  host_ = std::make_unique<ui::Host>([view = view_.get()] { return view->body(); },
                                     std::move(environment), QSizeF(width, height),
                                     ui::Host::Chrome::titled);
  host_->keep(view_->observe([host = host_.get()] { host->setNeedsRebuild(); }));
  window_ = std::make_unique<QtTitledWindow>(*host_);
}

}  // namespace bramblet
