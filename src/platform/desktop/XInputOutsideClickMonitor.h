#pragma once

#include <memory>

#include "platform/desktop/OutsideClickMonitor.h"

class QObject;
class QSocketNotifier;

namespace bramblet {

class X11RawClicks;

// Outside clicks on X11 from XInput2 raw button presses, which the server sends for every
// click whichever client it goes to. A left or right press counts as outside unless one of this
// application's windows (the tray icon included) received the same press, which is known by its
// server time stamp a moment later. Where there is no X11 or no XInput2 (Wayland, offscreen) the
// application losing activation is all there is to go by, so that stands in for a click
// elsewhere; under XWayland it counts as well as the raw presses. The X connection exists only
// while a watcher is installed. Needs the application object.
class XInputOutsideClickMonitor : public OutsideClickMonitor {
 public:
  XInputOutsideClickMonitor();
  ~XInputOutsideClickMonitor() override;

  Subscription install(std::function<void()> handler) override;
  bool isInstalled() const override { return slot_.isSet(); }

  // Whether the raw-event path is in use (else the activation fallback is).
  bool usesRawEvents() const { return bool(clicks_); }

 private:
  class OwnPresses;

  void start();
  void watchActivation();
  void stop();
  void readPresses();

  Slot slot_;
  std::unique_ptr<QObject> context_;
  std::unique_ptr<X11RawClicks> clicks_;
  std::unique_ptr<QSocketNotifier> notifier_;
  OwnPresses* ownPresses_ = nullptr;  // owned by context_
};

}  // namespace bramblet
