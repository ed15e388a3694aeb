#include "support/VirtualDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>

namespace bramblet::testing {
namespace {

using namespace std::chrono_literals;

constexpr char kCookieProtocol[] = "MIT-MAGIC-COOKIE-1";

std::string randomCookie() {
  std::random_device random;
  std::string cookie(16, '\0');
  for (char& byte : cookie) byte = char(random() & 0xff);
  return cookie;
}

// One field of an Xauthority entry: its length (16 bits, big-endian), then its bytes.
std::string authorityField(const std::string& bytes) {
  return std::string{char(bytes.size() >> 8), char(bytes.size() & 0xff)} + bytes;
}

// The cookies of this process's desktops, by display.
std::map<std::string, std::string>& cookies() {
  static std::map<std::string, std::string> byDisplay;
  return byDisplay;
}

struct DisplayConnection {
  explicit DisplayConnection(const std::string& name)
      : display(static_cast<Display*>(VirtualDesktop::openDisplay(name))) {}
  ~DisplayConnection() {
    if (display) XCloseDisplay(display);
  }
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;
  Display* display;
};

}  // namespace

VirtualDesktop::VirtualDesktop(Options options) : options_(options), cookie_(randomCookie()) {
  if (const auto missing = missingTools(); !missing.empty()) {
    throw std::runtime_error("the virtual desktop needs " + missing.front() +
                             " (scripts/install-deps installs it)");
  }
  writeAuthority();
  const std::string screen =
      std::to_string(options_.width) + "x" + std::to_string(options_.height) + "x24";
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", "3", "-auth", authority_.string(), "-screen",
                               "0", screen, "-nolisten", "tcp", "-noreset", "+extension",
                               "Composite"},
      std::map<std::string, std::string>{}, true);
  const auto number = server_->readyLine(10s);
  if (!number || number->empty()) throw std::runtime_error("Xvfb did not start");
  display_ = ":" + *number;
  cookies()[display_] = cookie_;

  if (options_.sessionBus) bus_ = std::make_unique<PrivateBus>();
  if (options_.compositor) setCompositor(true);
  if (options_.windowManager) {
    windowManager_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"openbox", "--sm-disable"}, environment());
    if (!waitForSelection("WM_S0") || !waitForWindowManagement()) {
      throw std::runtime_error("openbox did not start");
    }
  }
  if (options_.trayHost) startTrayHost();
}

void VirtualDesktop::startTrayHost() {
  if (tray_) return;
  std::vector<std::string> command{"trayer",       "--edge",   options_.trayEdge,
                                   "--align",      "right",    "--widthtype",
                                   "request",      "--height", std::to_string(options_.trayHeight),
                                   "--heighttype", "pixel",    "--SetDockType",
                                   "true"};
  if (options_.trayColour) {
    // A fully tinted "transparent" bar is a bar of exactly the tint's colour.
    char tint[16];
    std::snprintf(tint, sizeof tint, "0x%06x", *options_.trayColour & 0xffffffu);
    command.insert(command.end(), {"--transparent", "true", "--alpha", "0", "--tint", tint});
  } else {
    command.insert(command.end(), {"--transparent", "false", "--tint", "0x303030"});
  }
  tray_ = std::make_unique<ChildProcess>(command, environment());
  if (!waitForSelection("_NET_SYSTEM_TRAY_S0")) throw std::runtime_error("trayer did not start");
}

VirtualDesktop::~VirtualDesktop() {
  tray_.reset();
  compositor_.reset();
  windowManager_.reset();
  bus_.reset();
  server_.reset();
  cookies().erase(display_);
}

std::vector<std::string> VirtualDesktop::missingTools() {
  std::vector<std::string> missing;
  for (const char* tool :
       {"Xvfb", "openbox", "xcompmgr", "trayer", "xdotool", "import", "dbus-daemon"}) {
    if (!ChildProcess::isInstalled(tool)) missing.push_back(tool);
  }
  return missing;
}

// The cookie for any address and display number: the server reads it from this file, and so
// does every client given XAUTHORITY.
void VirtualDesktop::writeAuthority() const {
  const std::string anyAddress{char(0xff), char(0xff)};
  std::ofstream(authority_, std::ios::binary)
      << anyAddress << authorityField("") << authorityField("") << authorityField(kCookieProtocol)
      << authorityField(cookie_);
}

void* VirtualDesktop::openDisplay(const std::string& name) {
  const auto found = cookies().find(name);
  if (found == cookies().end()) return nullptr;
  std::string protocol = kCookieProtocol, cookie = found->second;
  XSetAuthorization(protocol.data(), int(protocol.size()), cookie.data(), int(cookie.size()));
  Display* display = XOpenDisplay(name.c_str());
  XSetAuthorization(nullptr, 0, nullptr, 0);
  return display;
}

std::map<std::string, std::string> VirtualDesktop::environment() const {
  return {{"DISPLAY", display_},
          {"XAUTHORITY", authority_.string()},
          {"DBUS_SESSION_BUS_ADDRESS",
           bus_ ? bus_->address() : "unix:path=" + (dir_ / "no-bus").string()},
          {"QT_QPA_PLATFORM", "xcb"}};
}

void VirtualDesktop::exportEnvironment() const {
  for (const auto& [name, value] : environment()) setenv(name.c_str(), value.c_str(), 1);
}

// One xdotool run, so the server takes the move before the click; no --sync, which waits
// forever when the pointer is already there.
bool VirtualDesktop::movePointer(int x, int y) const {
  return ChildProcess::run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)},
                           environment()) == 0;
}

bool VirtualDesktop::click(int x, int y, int button) const {
  return ChildProcess::run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click",
                            std::to_string(button)},
                           environment()) == 0;
}

bool VirtualDesktop::screenshot(const std::filesystem::path& png) const {
  return ChildProcess::run({"import", "-window", "root", "PNG:" + png.string()}, environment()) ==
         0;
}

unsigned long VirtualDesktop::selectionOwner(const std::string& selection) const {
  DisplayConnection connection(display_);
  if (!connection.display) return 0;
  return XGetSelectionOwner(connection.display,
                            XInternAtom(connection.display, selection.c_str(), False));
}

std::string VirtualDesktop::describeSelectionOwner(const std::string& selection) const {
  DisplayConnection connection(display_);
  Display* display = connection.display;
  if (!display) return "nobody (no connection to " + display_ + ")";
  const Window owner = XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False));
  if (owner == None) return "nobody";
  // The owner may go away while it is asked about.
  const auto previousHandler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  char id[32];
  std::snprintf(id, sizeof id, "window 0x%lx", owner);
  std::string description = id;
  char* name = nullptr;
  if (XFetchName(display, owner, &name) && name) {
    description += std::string(", WM_NAME \"") + name + "\"";
    XFree(name);
  }
  XClassHint hint{};
  if (XGetClassHint(display, owner, &hint)) {
    description += std::string(", WM_CLASS \"") + (hint.res_name ? hint.res_name : "") + "\", \"" +
                   (hint.res_class ? hint.res_class : "") + "\"";
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
  }
  if (const auto pid = windowProperty(owner, "_NET_WM_PID"); pid && !pid->empty()) {
    description += ", _NET_WM_PID " + std::to_string(pid->front());
  }
  XSync(display, False);
  XSetErrorHandler(previousHandler);
  return description;
}

void VirtualDesktop::setCompositor(bool running) {
  if (running == bool(compositor_)) return;
  if (running) {
    compositor_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{"xcompmgr", "-c"}, environment());
  } else {
    compositor_.reset();
  }
  if (!waitForSelection("_NET_WM_CM_S0", running)) {
    throw std::runtime_error(running ? "xcompmgr did not start" : "xcompmgr did not stop");
  }
}

void VirtualDesktop::setRootProperty(const std::string& name,
                                     const std::optional<std::vector<long>>& values) {
  DisplayConnection connection(display_);
  Display* display = connection.display;
  if (!display) return;
  const Atom property = XInternAtom(display, name.c_str(), False);
  if (values) {
    XChangeProperty(display, DefaultRootWindow(display), property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values->data()), int(values->size()));
  } else {
    XDeleteProperty(display, DefaultRootWindow(display), property);
  }
  XSync(display, False);
}

std::optional<std::vector<long>> VirtualDesktop::windowProperty(unsigned long window,
                                                                const std::string& name) const {
  DisplayConnection connection(display_);
  Display* display = connection.display;
  if (!display) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<std::vector<long>> values;
  if (XGetWindowProperty(display, Window(window), XInternAtom(display, name.c_str(), False), 0,
                         1024, False, XA_CARDINAL, &type, &format, &items, &after,
                         &data) == Success &&
      type == XA_CARDINAL && format == 32) {
    const auto* longs = reinterpret_cast<const long*>(data);
    values = std::vector<long>(longs, longs + items);
  }
  if (data) XFree(data);
  return values;
}

// openbox owns WM_S0 before it has finished starting, and a window mapped in between (the
// tray's bar, when many desktops start at once) can stay unmapped for good. It is ready once it
// has framed and mapped a window of ours; the map is asked again in case it was one of those.
bool VirtualDesktop::waitForWindowManagement() const {
  DisplayConnection connection(display_);
  Display* display = connection.display;
  if (!display) return false;
  const Window root = DefaultRootWindow(display);
  const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  auto managed = [&] {
    XWindowAttributes attributes;
    Window parent = 0, probeRoot = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, probe, &probeRoot, &parent, &children, &count)) return false;
    if (children) XFree(children);
    return parent != root && XGetWindowAttributes(display, probe, &attributes) &&
           attributes.map_state == IsViewable;
  };
  bool ready = false;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!ready && std::chrono::steady_clock::now() < deadline) {
    XMapWindow(display, probe);
    XSync(display, False);
    const auto retry = std::chrono::steady_clock::now() + 250ms;
    while (!(ready = managed()) && std::chrono::steady_clock::now() < retry) {
      std::this_thread::sleep_for(10ms);
    }
  }
  XDestroyWindow(display, probe);
  XSync(display, False);
  return ready;
}

bool VirtualDesktop::waitForSelection(const std::string& selection, bool owned) const {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    if ((selectionOwner(selection) != 0) == owned) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

}  // namespace bramblet::testing
