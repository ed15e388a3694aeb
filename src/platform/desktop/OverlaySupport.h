#pragma once

#include <optional>

#include "platform/desktop/ScreenGeometry.h"

namespace bramblet {

// What the desktop must offer before anything is drawn over the tray's bar, asked afresh at
// every query: a compositing manager can start or stop and full-screen windows come and go.
class OverlaySupport {
 public:
  virtual ~OverlaySupport() = default;
  // Without a compositing manager translucent overlays show black.
  virtual bool compositorRunning() const = 0;
  // The active window, in y-up screen coordinates, while it fills its screen.
  virtual std::optional<ScreenRect> fullScreenWindow() const = 0;
};

class FakeOverlaySupport : public OverlaySupport {
 public:
  bool compositorRunning() const override { return compositor; }
  std::optional<ScreenRect> fullScreenWindow() const override { return fullScreen; }

  bool compositor = true;
  std::optional<ScreenRect> fullScreen;
};

}  // namespace bramblet
