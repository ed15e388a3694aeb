#pragma once

#include <optional>

// Small questions to the X server, kept apart from Qt's headers (Xlib's macros clash with them).
namespace bramblet::X11Windows {

struct Placement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Where a window embedded in another one (an XEmbed tray icon) lies on the root window; absent
// while it is not mapped or still a child of the root.
std::optional<Placement> embeddedPlacement(void* display, unsigned long window);

}  // namespace bramblet::X11Windows
