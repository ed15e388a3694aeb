#include "platform/desktop/X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bramblet::X11Windows {

namespace {

Display* asDisplay(void* connection) { return static_cast<Display*>(connection); }

std::optional<Window> parentOf(Display* display, Window window, Window* rootOut = nullptr) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return std::nullopt;
  if (children) XFree(children);
  if (rootOut) *rootOut = root;
  return parent;
}

std::optional<Placement> placementOnRoot(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  int x = 0, y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child)) {
    return std::nullopt;
  }
  return Placement{x, y, attributes.width, attributes.height};
}

std::optional<Window> topLevelAncestor(Display* display, Window window) {
  Window root = 0;
  auto parent = parentOf(display, window, &root);
  if (!parent || *parent == root) return std::nullopt;
  Window current = *parent;
  while (true) {
    parent = parentOf(display, current);
    if (!parent) return std::nullopt;
    if (*parent == root) return current;
    current = *parent;
  }
}

Window trayManager(Display* display) {
  const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
  return XGetSelectionOwner(display, XInternAtom(display, name.c_str(), False));
}

// The 32-bit values of a property of `type`, at most `count` of them.
std::vector<unsigned long> longs(Display* display, Window window, const char* property, Atom wanted,
                                 long count) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, count, False,
                         wanted, &type, &format, &items, &after, &data) == Success &&
      type == wanted && format == 32 && data) {
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    values.assign(longs, longs + items);
  }
  if (data) XFree(data);
  return values;
}

std::vector<unsigned long> cardinals(Display* display, Window window, const char* property,
                                     long count) {
  return longs(display, window, property, XA_CARDINAL, count);
}

// Pixels of the ring one pixel outside `inner`, clipped to an image of `size`.
std::vector<Rgb> ring(XImage* image, const Placement& inner, const Placement& size) {
  std::vector<Rgb> pixels;
  auto take = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= size.width || y >= size.height) return;
    const unsigned long pixel = XGetPixel(image, x, y);
    auto channel = [&](unsigned long mask) {
      if (mask == 0) return 0;
      int shift = 0;
      while (!((mask >> shift) & 1)) ++shift;
      const unsigned long max = mask >> shift;
      return int(((pixel & mask) >> shift) * 255 / max);
    };
    pixels.push_back(
        {channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask)});
  };
  const int left = inner.x - 1, right = inner.x + inner.width;
  const int top = inner.y - 1, bottom = inner.y + inner.height;
  for (int x = left; x <= right; ++x) {
    take(x, top);
    take(x, bottom);
  }
  for (int y = top + 1; y < bottom; ++y) {
    take(left, y);
    take(right, y);
  }
  return pixels;
}

int lightness(const Rgb& c) { return c.red * 299 + c.green * 587 + c.blue * 114; }

}  // namespace

std::optional<Placement> embeddedPlacement(void* connection, unsigned long id) {
  Display* display = asDisplay(connection);
  const Window window = Window(id);
  XWindowAttributes attributes;
  if (!display || !XGetWindowAttributes(display, window, &attributes) ||
      attributes.map_state != IsViewable) {
    return std::nullopt;
  }
  Window root = 0;
  const auto parent = parentOf(display, window, &root);
  if (!parent || *parent == root) return std::nullopt;
  return placementOnRoot(display, window);
}

std::optional<Placement> topLevelPlacement(void* connection, unsigned long id) {
  Display* display = asDisplay(connection);
  if (!display) return std::nullopt;
  const auto ancestor = topLevelAncestor(display, Window(id));
  if (!ancestor) return std::nullopt;
  return placementOnRoot(display, *ancestor);
}

std::optional<TrayOrientation> trayOrientation(void* connection) {
  Display* display = asDisplay(connection);
  const Window manager = display ? trayManager(display) : 0;
  if (!manager) return std::nullopt;
  const auto values = cardinals(display, manager, "_NET_SYSTEM_TRAY_ORIENTATION", 1);
  if (values.empty()) return std::nullopt;
  return values[0] == 1 ? TrayOrientation::vertical : TrayOrientation::horizontal;
}

std::optional<Rgb> trayForeground(void* connection) {
  Display* display = asDisplay(connection);
  const Window manager = display ? trayManager(display) : 0;
  if (!manager) return std::nullopt;
  // Twelve values: foreground, error, warning and success, each red, green, blue in 0-65535.
  const auto values = cardinals(display, manager, "_NET_SYSTEM_TRAY_COLORS", 12);
  if (values.size() < 3) return std::nullopt;
  auto eight = [](unsigned long v) { return int(std::min<unsigned long>(v, 65535) / 257); };
  return Rgb{eight(values[0]), eight(values[1]), eight(values[2])};
}

std::optional<Rgb> colourAround(void* connection, unsigned long id) {
  Display* display = asDisplay(connection);
  if (!display) return std::nullopt;
  const auto bar = topLevelAncestor(display, Window(id));
  const auto icon = placementOnRoot(display, Window(id));
  const auto barPlace = bar ? placementOnRoot(display, *bar) : std::nullopt;
  if (!icon || !barPlace) return std::nullopt;
  XImage* image = XGetImage(display, *bar, 0, 0, unsigned(barPlace->width),
                            unsigned(barPlace->height), AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  const Placement inner{icon->x - barPlace->x, icon->y - barPlace->y, icon->width, icon->height};
  std::vector<Rgb> pixels = ring(image, inner, *barPlace);
  XDestroyImage(image);
  if (pixels.empty()) return std::nullopt;
  const auto middle = pixels.begin() + std::ptrdiff_t(pixels.size() / 2);
  std::nth_element(pixels.begin(), middle, pixels.end(),
                   [](const Rgb& a, const Rgb& b) { return lightness(a) < lightness(b); });
  return *middle;
}

}  // namespace bramblet::X11Windows

namespace bramblet::X11Windows {

std::optional<Placement> activeFullScreenWindow(void* connection) {
  Display* display = asDisplay(connection);
  if (!display) return std::nullopt;
  const auto active =
      longs(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW, 1);
  if (active.empty() || active[0] == 0) return std::nullopt;
  const Window window = Window(active[0]);
  const auto states = longs(display, window, "_NET_WM_STATE", XA_ATOM, 64);
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  if (std::find(states.begin(), states.end(), fullScreen) == states.end()) return std::nullopt;
  return placementOnRoot(display, window);
}

void setInputShape(void* connection, unsigned long window,
                   const std::vector<Placement>& rectangles) {
  Display* display = asDisplay(connection);
  int event = 0, error = 0;
  if (!display || !XShapeQueryExtension(display, &event, &error)) return;
  std::vector<XRectangle> shape;
  shape.reserve(rectangles.size());
  for (const Placement& r : rectangles) {
    shape.push_back(
        XRectangle{short(r.x), short(r.y), (unsigned short)(r.width), (unsigned short)(r.height)});
  }
  XShapeCombineRectangles(display, Window(window), ShapeInput, 0, 0, shape.data(),
                          int(shape.size()), ShapeSet, Unsorted);
  XFlush(display);
}

}  // namespace bramblet::X11Windows
