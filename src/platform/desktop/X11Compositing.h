#pragma once

#include <vector>

// What the X server says about compositing, kept apart from Qt's headers (Xlib's macros clash
// with them).
namespace bramblet::X11Compositing {

struct Rectangle {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Whether a compositing manager owns _NET_WM_CM_S<n> for the default screen.
bool hasCompositingManager(void* display);

// Whether the root window carries `property` (how KWin announces the effects it offers).
bool rootHasProperty(void* display, const char* property);

// Sets `property` of `window` to the rectangles as CARDINAL x, y, width, height quadruples.
void setRectangles(void* display, unsigned long window, const char* property,
                   const std::vector<Rectangle>& rectangles);
void removeProperty(void* display, unsigned long window, const char* property);

}  // namespace bramblet::X11Compositing
