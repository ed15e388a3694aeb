#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/PrivateBus.h"
#include "support/TempDir.h"

namespace bramblet::testing {

// A private X display for real-window tests: Xvfb, optionally a tray host along the top edge
// (trayer, an XEmbed system tray), a compositing manager (xcompmgr, for translucent windows)
// and a private session bus. The constructor returns once each is ready (throws
// std::runtime_error otherwise); the destructor stops them. Without the window manager
// (openbox) windows are placed where they ask to be.
//
// Only clients with the desktop's own cookie (XAUTHORITY in its environment) can connect. Many
// desktops starting and stopping at once reuse display numbers at once, and a late client of
// another desktop (another test's compositor) would otherwise join this one.
class VirtualDesktop {
 public:
  struct Options {
    int width = 1280;
    int height = 800;
    bool trayHost = true;
    bool compositor = true;
    bool sessionBus = false;
    int trayHeight = 24;
    std::string trayEdge = "top";  // top, bottom, left or right
    // The bar's colour as 0xRRGGBB; absent leaves trayer's own light background.
    std::optional<unsigned> trayColour;
    bool windowManager = false;
  };

  explicit VirtualDesktop(Options options);
  VirtualDesktop() : VirtualDesktop(Options{}) {}
  ~VirtualDesktop();

  // Starts the tray host later, for a desktop that had none (Options::trayHost false).
  void startTrayHost();

  // The tools a full desktop needs that are not on PATH (empty when all are there).
  static std::vector<std::string> missingTools();

  const std::string& display() const { return display_; }
  // A connection of this process to a display of one of its desktops, with that desktop's
  // cookie, as an Xlib Display* (null when it fails); the caller closes it.
  static void* openDisplay(const std::string& display);
  // DISPLAY, XAUTHORITY, DBUS_SESSION_BUS_ADDRESS (the private bus, or an address where no bus
  // listens, so nothing starts a real one) and QT_QPA_PLATFORM=xcb for this process, before Qt
  // starts.
  void exportEnvironment() const;
  std::map<std::string, std::string> environment() const;

  // xdotool: moves the pointer to (x, y) in X coordinates and clicks (1 left, 3 right).
  bool click(int x, int y, int button = 1) const;
  bool movePointer(int x, int y) const;
  // The composited screen as a PNG (ImageMagick's import).
  bool screenshot(const std::filesystem::path& png) const;
  // The X window id that owns a selection such as "_NET_SYSTEM_TRAY_S0"; 0 when none.
  unsigned long selectionOwner(const std::string& selection) const;
  // The owner of a selection as a failure message tells it: its window id, WM_NAME, WM_CLASS
  // and _NET_WM_PID, or "nobody".
  std::string describeSelectionOwner(const std::string& selection) const;

  // Starts or stops the compositing manager; returns once it holds or has let go of
  // _NET_WM_CM_S0 (throws std::runtime_error otherwise).
  void setCompositor(bool running);
  // Sets a CARDINAL property of the root window (as a window manager announces what it
  // offers), or removes it when absent.
  void setRootProperty(const std::string& name, const std::optional<std::vector<long>>& values);
  // A window's CARDINAL property; absent when the window does not have it.
  std::optional<std::vector<long>> windowProperty(unsigned long window,
                                                  const std::string& name) const;

 private:
  void writeAuthority() const;
  bool waitForSelection(const std::string& selection, bool owned = true) const;
  bool waitForWindowManagement() const;

  Options options_;
  TempDir dir_;
  std::filesystem::path authority_ = dir_ / "Xauthority";
  std::string cookie_;
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
  std::unique_ptr<PrivateBus> bus_;
  std::unique_ptr<ChildProcess> windowManager_;
  std::unique_ptr<ChildProcess> compositor_;
  std::unique_ptr<ChildProcess> tray_;
};

}  // namespace bramblet::testing
