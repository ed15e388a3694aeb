/*
 * Finds the program's visible windows by walking the X server's window tree from the root, then
 * tells them apart by size and depth. The constructor opens one display connection, which each
 * query reuses and the destructor closes. Both accessors run a fresh walk, so a result is a
 * snapshot, and it is empty when the display could not be opened.
 */
#include "tests/app/BrambletWindows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace bramblet::testing {

namespace {

// A window can vanish between being listed and being queried. Xlib's default handler would end the
// process on that error; with this one the failing call's return value decides. The handler
// applies to the whole process.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

bool isBramblet(Display* display, Window window) {
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint)) return false;
  const bool ours = hint.res_name && std::string(hint.res_name) == "bramblet";
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return ours;
}

template <class Visit>
void walk(Display* display, Window window, int depth, const Visit& visit) {
  visit(window, depth);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
  for (unsigned i = 0; i < count; ++i) walk(display, children[i], depth + 1, visit);
  if (children) XFree(children);
}

}  // namespace

BrambletWindows::BrambletWindows(const std::string& display) {
  XSetErrorHandler(ignoreErrors);
  display_ = XOpenDisplay(display.c_str());
}

BrambletWindows::~BrambletWindows() {
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

BrambletWindows::Found BrambletWindows::find() const {
  Found found;
  Display* display = static_cast<Display*>(display_);
  if (!display) return found;
  walk(display, DefaultRootWindow(display), 0, [&](Window window, int depth) {
    XWindowAttributes attributes;
    if (depth == 0 || !XGetWindowAttributes(display, window, &attributes) ||
        attributes.map_state != IsViewable || !isBramblet(display, window)) {
      return;
    }
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, so the window's own origin (0, 0) is
    // translated to root coordinates; the can, nested in the tray, needs this.
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child);
    const Frame frame{x, y, attributes.width, attributes.height};
    if (attributes.width == 360 && attributes.height == 480) found.panel = frame;
    // Inside the tray's bar: not a child of the root.
    if (depth > 1 && attributes.width <= 64) found.can = frame;
  });
  return found;
}

std::optional<Frame> BrambletWindows::can() const { return find().can; }

std::optional<Frame> BrambletWindows::panel() const { return find().panel; }

}  // namespace bramblet::testing
