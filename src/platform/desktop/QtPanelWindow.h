#pragma once

#include "platform/desktop/PanelWindow.h"

class QWindow;

namespace bramblet {

// The panel behaviour on a QWindow that a view host draws in (not yet created; it must outlive
// this object): 360 x 480 points by default, frameless, translucent, on top, 12-point rounded
// corners, the compositor's shadow.
class QtPanelWindow : public PanelWindow {
 public:
  explicit QtPanelWindow(QWindow& window, ScreenSize size = {360, 480}, int cornerRadius = 12);

  ScreenSize size() const override { return size_; }
  void setOrigin(ScreenPoint origin) override;
  ScreenRect frame() const override;
  void orderFront(bool makeKey) override;
  void orderOut() override;
  bool isVisible() const override;

 private:
  QWindow& window_;
  ScreenSize size_;
};

}  // namespace bramblet
