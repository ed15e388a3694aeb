/*
 * Drives a ui::Host the way a user would, by sending it Qt events, and reads the result back from
 * its scene or its pixels. Lookups see the tree of the last rebuild, so changes need settle()
 * first; click() and key() call it, press() and release() don't.
 */
#pragma once

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Accessibility.h"
#include "platform/ui/Host.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/UiTesting.h"

namespace bramblet::testing {

// A control shown in a real host at the top-left of a white window: clicks, keys, frames,
// pixels and what a screen reader sees. The body is called again at every rebuild.
class ControlHost {
 public:
  // The endless frame makes the root fill the host, so the control keeps its own size in the
  // corner and translucent colours blend with white.
  explicit ControlHost(std::function<ui::View()> body, QSizeF size = {300, 120})
      : host_(
            [body] {
              return body()
                  .frame(ui::FrameLimits{.maxWidth = ui::kInfinity,
                                         .maxHeight = ui::kInfinity,
                                         .alignment = ui::Alignment::topLeading})
                  .background(ui::Color::white());
            },
            ui::testing::environment(), size, ui::Host::Chrome::titled) {
    settle();
  }

  ui::Host& host() { return host_; }
  // Marking the host first also picks up state that changed without a binding write.
  void settle() {
    host_.setNeedsRebuild();
    QApplication::processEvents();
  }

  std::optional<ui::Inspector::Element> labelled(const std::string& label) {
    return ui::Inspector(host_.scene().tree()).label(label);
  }
  std::optional<ui::Inspector::Element> text(const std::string& text) {
    return ui::Inspector(host_.scene().tree()).text(text);
  }
  std::optional<ui::AccessibleElement> element(const std::string& label) {
    for (auto& element : ui::accessibilityElements(host_.scene().tree())) {
      if (element.label == label) return element;
    }
    return std::nullopt;
  }

  void press(QPointF at) { mouse(QEvent::MouseButtonPress, at, Qt::LeftButton); }
  // Qt reports the buttons still down after the event, hence none on release.
  void release(QPointF at) { mouse(QEvent::MouseButtonRelease, at, Qt::NoButton); }
  void click(QPointF at) {
    press(at);
    release(at);
    settle();
  }
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&host_, &event);
    settle();
  }
  // At scale 2 a 300 by 120 host gives 600 by 240 pixels, and point (x, y) lands on pixel (2x,
  // 2y). The fill matters because a new QImage is uninitialised.
  QImage render(double scale = 1) {
    QImage image((host_.size() * scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    host_.render(&image);
    return image;
  }

 private:
  void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, host_.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&host_, &event);
  }

  ui::Host host_;
};

}  // namespace bramblet::testing
