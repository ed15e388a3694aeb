#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bramblet::testing {

struct Frame {
  int x = 0, y = 0, width = 0, height = 0;  // X coordinates, y downwards
  int midX() const { return x + width / 2; }
  int midY() const { return y + height / 2; }
  int bottom() const { return y + height; }
};

// A program's mapped windows on a test desktop's display (VirtualDesktop), found by their
// class's resource name and asked from the X server (kept apart from Qt and gtest headers,
// which Xlib's macros break): its tray icon is the small one inside the tray's bar, its panel
// the 360 x 480 one.
class AppWindows {
 public:
  AppWindows(const std::string& display, std::string resourceName = "bramblet");
  ~AppWindows();
  AppWindows(const AppWindows&) = delete;
  AppWindows& operator=(const AppWindows&) = delete;

  std::optional<Frame> can() const;
  std::optional<Frame> panel() const;
  // Its mapped override-redirect windows: the truck run's strip and the flies' window.
  std::vector<Frame> overlays() const;

 private:
  struct Found {
    std::optional<Frame> can;
    std::optional<Frame> panel;
    std::vector<Frame> overlays;
  };
  Found find() const;
  void* display_;
  std::string resourceName_;
};

}  // namespace bramblet::testing
