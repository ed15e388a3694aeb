#pragma once

#include "platform/desktop/OverlaySupport.h"

namespace bramblet {

// Asks the X server: the owner of _NET_WM_CM_S<n>, and the active window's full-screen state.
// Off X11 there is neither a compositor nor a full-screen window to see.
class X11OverlaySupport : public OverlaySupport {
 public:
  bool compositorRunning() const override;
  std::optional<ScreenRect> fullScreenWindow() const override;
};

}  // namespace bramblet
