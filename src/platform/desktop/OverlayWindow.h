#pragma once

#include "platform/desktop/ScreenGeometry.h"

namespace bramblet {

// A transparent strip over the top of the screen (the truck run, the flies): above the tray
// and every window, never focused, and letting clicks through while it ignores the mouse.
class OverlayWindow {
 public:
  virtual ~OverlayWindow() = default;
  // In y-up screen coordinates.
  virtual void setFrame(const ScreenRect& frame) = 0;
  virtual ScreenRect frame() const = 0;
  virtual void orderFront() = 0;
  virtual void orderOut() = 0;
  virtual bool isVisible() const = 0;
  // Applied to the window as it is: it is not re-created and does not flicker.
  virtual void setIgnoresMouse(bool ignores) = 0;
  virtual bool ignoresMouse() const = 0;
};

class FakeOverlayWindow : public OverlayWindow {
 public:
  void setFrame(const ScreenRect& value) override { shownFrame = value; }
  ScreenRect frame() const override { return shownFrame; }
  void orderFront() override { visible = true; }
  void orderOut() override { visible = false; }
  bool isVisible() const override { return visible; }
  void setIgnoresMouse(bool value) override {
    if (value != ignores) ++ignoreChanges;
    ignores = value;
  }
  bool ignoresMouse() const override { return ignores; }

  ScreenRect shownFrame;
  bool visible = false;
  bool ignores = true;
  int ignoreChanges = 0;
};

}  // namespace bramblet
