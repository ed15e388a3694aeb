#pragma once

#include "platform/desktop/OverlayWindow.h"

class QWindow;

namespace bramblet {

// The overlay behaviour on a QWindow that a view host draws in (not yet created; it must
// outlive this object).
class QtOverlayWindow : public OverlayWindow {
 public:
  QtOverlayWindow(QWindow& window, bool ignoresMouse);

  void setFrame(const ScreenRect& frame) override;
  ScreenRect frame() const override;
  void orderFront() override;
  void orderOut() override;
  bool isVisible() const override;
  void setIgnoresMouse(bool ignores) override;
  bool ignoresMouse() const override;

 private:
  QWindow& window_;
};

}  // namespace bramblet
