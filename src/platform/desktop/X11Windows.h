#pragma once

#include <optional>
#include <vector>

// Small questions to the X server, kept apart from Qt's headers (Xlib's macros clash with them).
namespace bramblet::X11Windows {

struct Placement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct Rgb {
  int red = 0;  // 0-255 each
  int green = 0;
  int blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// How a system tray lays out its icons (_NET_SYSTEM_TRAY_ORIENTATION).
enum class TrayOrientation { horizontal, vertical };

// Where a window embedded in another one (an XEmbed tray icon) lies on the root window; absent
// while it is not mapped or still a child of the root.
std::optional<Placement> embeddedPlacement(void* display, unsigned long window);

// The window that holds `window` as a direct child of the root (for a tray icon: the bar, or
// the window manager's frame around it), placed on the root; absent when `window` is itself a
// top-level window or not there.
std::optional<Placement> topLevelPlacement(void* display, unsigned long window);

// The tray manager's orientation and foreground colour (_NET_SYSTEM_TRAY_COLORS), as the tray
// of the default screen announces them; absent when there is no tray or it does not say.
std::optional<TrayOrientation> trayOrientation(void* display);
std::optional<Rgb> trayForeground(void* display);

// The colour of the bar around an embedded window: the median of the ring of pixels just
// outside it, read from its top-level ancestor. Absent when nothing of the bar shows there.
std::optional<Rgb> colourAround(void* display, unsigned long window);

// The active window (_NET_ACTIVE_WINDOW) placed on the root, when the window manager says it
// is full screen (_NET_WM_STATE_FULLSCREEN); absent otherwise.
std::optional<Placement> activeFullScreenWindow(void* display);

// Clicks reach `window` only inside these rectangles (its own pixels); none lets every click
// through to what lies beneath (the X Shape extension's input shape).
void setInputShape(void* display, unsigned long window, const std::vector<Placement>& rectangles);

}  // namespace bramblet::X11Windows
