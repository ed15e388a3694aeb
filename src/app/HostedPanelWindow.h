#pragma once

#include <functional>
#include <memory>

#include "panel/PanelView.h"
#include "platform/desktop/ColorSchemePortal.h"
#include "platform/desktop/PanelWindow.h"
#include "platform/desktop/QtPanelWindow.h"
#include "platform/desktop/ReduceMotionSetting.h"
#include "platform/ui/Environment.h"
#include "platform/ui/Host.h"

namespace bramblet {

// The can panel's window: the panel view in a view host, redrawn at every change it shows.
// The host is made when the panel is first placed or shown, with the desktop's look and
// reduce-motion setting of that moment, so start-up does not lay out a panel nobody has opened
// yet; from then on it follows the look `colourScheme` reports (none: the palette's look) and
// every change of `reduceMotion`. `beforeFirstDraw` runs just before the host is made (the
// fonts its text is set in).
class HostedPanelWindow : public PanelWindow {
 public:
  static constexpr ScreenSize panelSize{360, 480};

  HostedPanelWindow(std::shared_ptr<PanelView> view, std::shared_ptr<const ui::AssetCatalog> assets,
                    std::shared_ptr<ColorSchemePortal> colourScheme,
                    std::shared_ptr<ReduceMotionSetting> reduceMotion,
                    std::function<void()> beforeFirstDraw = {});

  ScreenSize size() const override { return panelSize; }
  void setOrigin(ScreenPoint origin) override { window().setOrigin(origin); }
  ScreenRect frame() const override;
  void orderFront(bool makeKey) override { window().orderFront(makeKey); }
  void orderOut() override;
  bool isVisible() const override { return window_ && window_->isVisible(); }

 private:
  QtPanelWindow& window();

  std::shared_ptr<PanelView> view_;
  std::shared_ptr<const ui::AssetCatalog> assets_;
  std::shared_ptr<ColorSchemePortal> colourScheme_;
  std::shared_ptr<ReduceMotionSetting> reduceMotion_;
  std::function<void()> beforeFirstDraw_;
  std::unique_ptr<ui::Host> host_;
  std::unique_ptr<QtPanelWindow> window_;
};

}  // namespace bramblet
