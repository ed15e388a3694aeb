#include "support/AppWindows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <utility>

#include "support/VirtualDesktop.h"

namespace bramblet::testing {

namespace {

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

bool hasResourceName(Display* display, Window window, const std::string& name) {
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint)) return false;
  const bool ours = hint.res_name && hint.res_name == name;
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

AppWindows::AppWindows(const std::string& display, std::string resourceName)
    : resourceName_(std::move(resourceName)) {
  XSetErrorHandler(ignoreErrors);
  display_ = VirtualDesktop::openDisplay(display);
}

AppWindows::~AppWindows() {
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

AppWindows::Found AppWindows::find() const {
  Found found;
  Display* display = static_cast<Display*>(display_);
  if (!display) return found;
  walk(display, DefaultRootWindow(display), 0, [&](Window window, int depth) {
    XWindowAttributes attributes;
    if (depth == 0 || !XGetWindowAttributes(display, window, &attributes) ||
        attributes.map_state != IsViewable || !hasResourceName(display, window, resourceName_)) {
      return;
    }
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child);
    const Frame frame{x, y, attributes.width, attributes.height};
    if (attributes.width == 360 && attributes.height == 480) found.panel = frame;
    // The tray icon's own window is override-redirect too, and stands at the root for a moment
    // before the tray embeds it: an overlay is wider than any icon.
    if (depth == 1 && attributes.override_redirect && attributes.width > 64) {
      found.overlays.push_back(frame);
    }
    // Inside the tray's bar: not a child of the root.
    if (depth > 1 && attributes.width <= 64) found.can = frame;
  });
  return found;
}

std::optional<Frame> AppWindows::can() const { return find().can; }

std::optional<Frame> AppWindows::panel() const { return find().panel; }
std::vector<Frame> AppWindows::overlays() const { return find().overlays; }

}  // namespace bramblet::testing
