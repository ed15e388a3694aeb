#pragma once

#include <utility>
#include <vector>

#include "platform/desktop/StatusItem.h"

namespace bramblet {

class FakeStatusItem : public StatusItem {
 public:
  explicit FakeStatusItem(bool withButton = true) : button(withButton) {}

  bool hasButton() const override { return button; }
  void setImage(const std::optional<QImage>& value, bool isTemplate) override {
    image = value;
    imageIsTemplate = isTemplate;
    ++imageChanges;
  }
  void crossFadeImage(const std::optional<QImage>& value, bool isTemplate,
                      double seconds) override {
    setImage(value, isTemplate);
    fadeSeconds = seconds;
  }
  void setAccessibilityDescription(const std::string& text) override { description = text; }
  void setAction(std::function<void()> value) override { action = std::move(value); }
  void setHighlighted(bool value) override { highlighted = value; }
  std::optional<ScreenRect> buttonFrame() const override { return frame; }
  std::optional<TrayBar> bar() const override { return trayBar; }
  std::optional<ScreenSize> imageSize() const override {
    if (!image) return std::nullopt;
    const double ratio = image->devicePixelRatio();
    return ScreenSize{image->width() / ratio, image->height() / ratio};
  }
  Appearance appearance() const override { return look; }
  QColor ink() const override { return labelColor(look); }
  std::optional<QColor> barColour() const override { return background; }
  void whenDrawn(std::function<void()> then) override {
    if (drawn) {
      then();
    } else {
      afterDrawn.push_back(std::move(then));
    }
  }

  // The tray draws the button's first picture.
  void draw() {
    drawn = true;
    for (const auto& then : std::exchange(afterDrawn, {})) then();
  }

  // A click on the button, as the desktop would deliver it.
  void click() const {
    if (button && action) action();
  }

  bool button;
  std::optional<QImage> image;
  bool imageIsTemplate = false;
  int imageChanges = 0;
  std::optional<double> fadeSeconds;  // of the last cross-fade
  std::string description;
  std::function<void()> action;
  bool highlighted = false;
  std::optional<ScreenRect> frame;
  std::optional<TrayBar> trayBar;
  Appearance look = Appearance::light;
  std::optional<QColor> background;
  bool drawn = true;
  std::vector<std::function<void()>> afterDrawn;
};

}  // namespace bramblet
