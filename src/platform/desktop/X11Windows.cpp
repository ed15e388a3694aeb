#include "platform/desktop/X11Windows.h"

#include <X11/Xlib.h>

namespace bramblet::X11Windows {

std::optional<Placement> embeddedPlacement(void* connection, unsigned long id) {
  Display* display = static_cast<Display*>(connection);
  const Window window = Window(id);
  XWindowAttributes attributes;
  if (!display || !XGetWindowAttributes(display, window, &attributes) ||
      attributes.map_state != IsViewable) {
    return std::nullopt;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return std::nullopt;
  if (children) XFree(children);
  int x = 0, y = 0;
  Window child = 0;
  if (parent == root || !XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child)) {
    return std::nullopt;
  }
  return Placement{x, y, attributes.width, attributes.height};
}

}  // namespace bramblet::X11Windows
