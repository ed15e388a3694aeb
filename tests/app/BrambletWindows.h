#pragma once

#include <optional>
#include <string>

namespace bramblet::testing {

struct Frame {
  int x = 0, y = 0, width = 0, height = 0;  // X coordinates, y downwards
  int midX() const { return x + width / 2; }
  int midY() const { return y + height / 2; }
  int bottom() const { return y + height; }
};

// Bramblet's mapped windows on a display, asked from the X server (kept apart from Qt and
// gtest headers, which Xlib's macros break): the can is the small one inside the tray, the
// panel the 360 x 480 one.
class BrambletWindows {
 public:
  explicit BrambletWindows(const std::string& display);
  ~BrambletWindows();
  BrambletWindows(const BrambletWindows&) = delete;
  BrambletWindows& operator=(const BrambletWindows&) = delete;

  std::optional<Frame> can() const;
  std::optional<Frame> panel() const;

 private:
  struct Found {
    std::optional<Frame> can;
    std::optional<Frame> panel;
  };
  Found find() const;
  void* display_;
};

}  // namespace bramblet::testing
