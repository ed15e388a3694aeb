/*
 * Puts off building the panel until something places or shows it. Those calls go through window(),
 * which makes the view host and then the Qt window once; queries and hiding work without creating
 * either.
 */
#include "app/HostedPanelWindow.h"

#include "app/ViewEnvironment.h"
#include "platform/desktop/ViewColorScheme.h"
#include "platform/desktop/ViewReduceMotion.h"

namespace bramblet {

HostedPanelWindow::HostedPanelWindow(std::shared_ptr<PanelView> view,
                                     std::shared_ptr<const ui::AssetCatalog> assets,
                                     std::shared_ptr<ColorSchemePortal> colourScheme,
                                     std::shared_ptr<ReduceMotionSetting> reduceMotion,
                                     std::function<void()> beforeFirstDraw)
    : view_(std::move(view)),
      assets_(std::move(assets)),
      colourScheme_(std::move(colourScheme)),
      reduceMotion_(std::move(reduceMotion)),
      beforeFirstDraw_(std::move(beforeFirstDraw)) {}

QtPanelWindow& HostedPanelWindow::window() {
  if (window_) return *window_;
  if (beforeFirstDraw_) beforeFirstDraw_();
  // The bare pointer is valid because view_ is declared before host_ and so destroyed after it.
  host_ = std::make_unique<ui::Host>([view = view_.get()] { return view->body(); },
                                     viewEnvironment(assets_, colourScheme_.get(), *reduceMotion_),
                                     QSizeF(panelSize.width, panelSize.height),
                                     ui::Host::Chrome::panel);
  // Every change the view reports marks the host for a rebuild; the host keeps the subscription.
  host_->keep(view_->observe([host = host_.get()] { host->setNeedsRebuild(); }));
  if (colourScheme_) followColorScheme(*host_, *colourScheme_);
  followReduceMotion(*host_, *reduceMotion_);
  window_ = std::make_unique<QtPanelWindow>(*host_, ui::Color::named("PanelTint"));
  return *window_;
}

// Before the window exists this gives the panel's size at the default origin.
ScreenRect HostedPanelWindow::frame() const {
  return window_ ? window_->frame() : ScreenRect{{}, panelSize};
}

void HostedPanelWindow::orderOut() {
  if (window_) window_->orderOut();
}

}  // namespace bramblet
