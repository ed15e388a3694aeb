#pragma once

#include <functional>
#include <string>

namespace bramblet {

// A normal window with the desktop's title bar, of a fixed size, that can be closed but not
// maximised (the first run's window). Closing only hides it: it is never deleted on close.
class TitledWindow {
 public:
  virtual ~TitledWindow() = default;
  virtual void setTitle(const std::string& title) = 0;
  // Centres the window on the screen that holds the pointer, shows it in front and asks for
  // activation; when the desktop refuses that, asks once for the user's attention instead.
  virtual void present() = 0;
  // As the title bar's close button does.
  virtual void close() = 0;
  virtual bool isVisible() const = 0;
  // Runs when the window closes, by its close button or by close().
  virtual void setOnClose(std::function<void()> action) = 0;
  // Runs every time the window becomes the active one.
  virtual void setOnBecameActive(std::function<void()> action) = 0;
};

class FakeTitledWindow : public TitledWindow {
 public:
  void setTitle(const std::string& value) override { title = value; }
  void present() override {
    visible = true;
    ++presentCount;
    if (onBecameActive) onBecameActive();
  }
  void close() override {
    if (!visible) return;
    visible = false;
    if (onClose) onClose();
  }
  bool isVisible() const override { return visible; }
  void setOnClose(std::function<void()> action) override { onClose = std::move(action); }
  void setOnBecameActive(std::function<void()> action) override {
    onBecameActive = std::move(action);
  }

  std::string title;
  bool visible = false;
  int presentCount = 0;
  std::function<void()> onClose;
  std::function<void()> onBecameActive;
};

}  // namespace bramblet
