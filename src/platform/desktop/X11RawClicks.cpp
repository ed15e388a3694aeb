#include "platform/desktop/X11RawClicks.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace bramblet {

namespace {
Display* asDisplay(void* display) { return static_cast<Display*>(display); }
}  // namespace

std::unique_ptr<X11RawClicks> X11RawClicks::open(const std::string& displayName) {
  Display* display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
  if (!display) return nullptr;
  int opcode = 0, event = 0, error = 0;
  int major = 2, minor = 2;  // raw events reach every client only from 2.1 on
  if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
      XIQueryVersion(display, &major, &minor) != Success || major < 2 ||
      (major == 2 && minor < 2)) {
    XCloseDisplay(display);
    return nullptr;
  }
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawButtonPress);
  XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
  XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
  XFlush(display);
  return std::unique_ptr<X11RawClicks>(new X11RawClicks(display, opcode));
}

X11RawClicks::X11RawClicks(void* display, int opcode) : display_(display), opcode_(opcode) {}

X11RawClicks::~X11RawClicks() { XCloseDisplay(asDisplay(display_)); }

int X11RawClicks::fileDescriptor() const { return ConnectionNumber(asDisplay(display_)); }

std::vector<X11RawClicks::Press> X11RawClicks::takePresses() {
  Display* display = asDisplay(display_);
  std::vector<Press> presses;
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    XGenericEventCookie* cookie = &event.xcookie;
    if (cookie->type != GenericEvent || cookie->extension != opcode_) continue;
    if (!XGetEventData(display, cookie)) continue;
    if (cookie->evtype == XI_RawButtonPress) {
      const auto* raw = static_cast<XIRawEvent*>(cookie->data);
      presses.push_back(Press{raw->detail, raw->time});
    }
    XFreeEventData(display, cookie);
  }
  return presses;
}

}  // namespace bramblet
