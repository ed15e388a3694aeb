#pragma once

#include <memory>

#include "panel/PanelView.h"
#include "platform/desktop/PanelWindow.h"
#include "platform/desktop/QtPanelWindow.h"
#include "platform/ui/Environment.h"
#include "platform/ui/Host.h"

namespace bramblet {

// The can panel's window: the panel view in a view host, redrawn at every change it shows.
class HostedPanelWindow : public PanelWindow {
 public:
  HostedPanelWindow(std::shared_ptr<PanelView> view, ui::Environment environment);

  ScreenSize size() const override { return window_->size(); }
  void setOrigin(ScreenPoint origin) override { window_->setOrigin(origin); }
  ScreenRect frame() const override { return window_->frame(); }
  void orderFront(bool makeKey) override { window_->orderFront(makeKey); }
  void orderOut() override { window_->orderOut(); }
  bool isVisible() const override { return window_->isVisible(); }

 private:
  std::shared_ptr<PanelView> view_;
  std::unique_ptr<ui::Host> host_;
  std::unique_ptr<QtPanelWindow> window_;
};

}  // namespace bramblet
