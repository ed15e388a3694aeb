#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bramblet {

// A connection of its own to the X server that receives XInput2 raw button presses from the
// whole screen (sent to every listener, whichever client the click goes to). Kept apart from
// Qt's headers, whose names Xlib's macros break.
class X11RawClicks {
 public:
  // Absent when the display cannot be opened or has no XInput 2.2.
  static std::unique_ptr<X11RawClicks> open(const std::string& displayName);
  ~X11RawClicks();
  X11RawClicks(const X11RawClicks&) = delete;
  X11RawClicks& operator=(const X11RawClicks&) = delete;

  int fileDescriptor() const;
  struct Press {
    int button;          // 1 left, 2 middle, 3 right ...
    unsigned long time;  // the server's time stamp, in milliseconds
  };
  // The presses received since the last call.
  std::vector<Press> takePresses();

 private:
  X11RawClicks(void* display, int opcode);
  void* display_;
  int opcode_;
};

}  // namespace bramblet
