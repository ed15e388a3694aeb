#pragma once

#include <QRegion>

class QWindow;

// What the desktop composites, asked of the X server each time (a compositing manager can
// start or stop at any moment). A Wayland display always composites; elsewhere (offscreen)
// nothing does. Blur behind is asked of the X11 window manager only.
namespace bramblet::Compositor {

// Whether a compositing manager runs: without one, translucent pixels show black.
bool isRunning();

// Whether the window manager blurs what lies behind windows that ask for it (KWin announces
// _KDE_NET_WM_BLUR_BEHIND_REGION on the root window).
bool offersBlurBehind();

// Asks for the blur behind `region` of the window (in its own points), or withdraws the
// request for an empty region. Creates the window's native handle.
void setBlurBehind(QWindow& window, const QRegion& region);

}  // namespace bramblet::Compositor
