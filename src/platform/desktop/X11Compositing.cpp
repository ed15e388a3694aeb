#include "platform/desktop/X11Compositing.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

namespace bramblet::X11Compositing {
namespace {

Display* asDisplay(void* connection) { return static_cast<Display*>(connection); }

Atom atom(Display* display, const char* name) { return XInternAtom(display, name, False); }

}  // namespace

bool hasCompositingManager(void* connection) {
  Display* display = asDisplay(connection);
  if (!display) return false;
  const std::string selection = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
  return XGetSelectionOwner(display, atom(display, selection.c_str())) != None;
}

bool rootHasProperty(void* connection, const char* property) {
  Display* display = asDisplay(connection);
  if (!display) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const bool read =
      XGetWindowProperty(display, DefaultRootWindow(display), atom(display, property), 0, 0, False,
                         AnyPropertyType, &type, &format, &items, &after, &data) == Success;
  if (data) XFree(data);
  return read && type != None;
}

void setRectangles(void* connection, unsigned long window, const char* property,
                   const std::vector<Rectangle>& rectangles) {
  Display* display = asDisplay(connection);
  if (!display) return;
  // Format 32 properties travel as longs on the client side.
  std::vector<long> values;
  values.reserve(rectangles.size() * 4);
  for (const Rectangle& r : rectangles) values.insert(values.end(), {r.x, r.y, r.width, r.height});
  XChangeProperty(display, Window(window), atom(display, property), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(values.data()),
                  int(values.size()));
  XFlush(display);
}

void removeProperty(void* connection, unsigned long window, const char* property) {
  Display* display = asDisplay(connection);
  if (!display) return;
  XDeleteProperty(display, Window(window), atom(display, property));
  XFlush(display);
}

}  // namespace bramblet::X11Compositing
