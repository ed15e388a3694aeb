#include "app/HostedPanelWindow.h"

namespace bramblet {

HostedPanelWindow::HostedPanelWindow(std::shared_ptr<PanelView> view, ui::Environment environment)
    : view_(std::move(view)) {
  const ui::Color fill = ui::Color::named("PanelTint");
  host_ =
      std::make_unique<ui::Host>([view = view_.get()] { return view->body(); },
                                 std::move(environment), QSizeF(360, 480), ui::Host::Chrome::panel);
  host_->keep(view_->observe([host = host_.get()] { host->setNeedsRebuild(); }));
  window_ = std::make_unique<QtPanelWindow>(*host_, fill);
}

}  // namespace bramblet
