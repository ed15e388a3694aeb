#pragma once

#include <optional>

#include "platform/desktop/ScreenGeometry.h"

namespace bramblet {

// The can panel's window: it drops from the status item, floats above everything, shows
// without taking activation (but takes key focus when asked), and is only ever hidden.
class PanelWindow {
 public:
  virtual ~PanelWindow() = default;
  virtual ScreenSize size() const = 0;
  // The bottom-left corner, in y-up screen coordinates.
  virtual void setOrigin(ScreenPoint origin) = 0;
  virtual ScreenRect frame() const = 0;
  virtual void orderFront(bool makeKey) = 0;
  virtual void orderOut() = 0;
  virtual bool isVisible() const = 0;
};

class FakePanelWindow : public PanelWindow {
 public:
  ScreenSize size() const override { return panelSize; }
  void setOrigin(ScreenPoint value) override { origin = value; }
  ScreenRect frame() const override { return ScreenRect{origin, panelSize}; }
  void orderFront(bool makeKey) override {
    visible = true;
    isKey = makeKey;
    ++orderFrontCount;
  }
  void orderOut() override {
    visible = false;
    isKey = false;
  }
  bool isVisible() const override { return visible; }

  ScreenSize panelSize{360, 480};
  ScreenPoint origin;
  bool visible = false;
  bool isKey = false;
  int orderFrontCount = 0;
};

}  // namespace bramblet
