#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "platform/desktop/Appearance.h"
#include "platform/desktop/ScreenGeometry.h"

namespace bramblet {

// The bar that holds the tray's icons, in y-up screen coordinates, and the way it lays them out.
struct TrayBar {
  enum class Orientation { horizontal, vertical };
  ScreenRect frame;
  Orientation orientation = Orientation::horizontal;
  friend bool operator==(const TrayBar&, const TrayBar&) = default;
};

// The application's square item in the desktop's tray. Without a tray it has no button: the
// setters still take their values but nothing is shown and nothing can be clicked.
class StatusItem {
 public:
  virtual ~StatusItem() = default;

  virtual bool hasButton() const = 0;
  // A template image keeps only its shape and is tinted with the tray's label colour; absent
  // clears the picture. The image's device pixel ratio gives its size in points.
  virtual void setImage(const std::optional<QImage>& image, bool isTemplate) = 0;
  // As setImage, with the picture shown now fading linearly into the new one over `seconds`.
  virtual void crossFadeImage(const std::optional<QImage>& image, bool isTemplate,
                              double seconds) = 0;
  virtual void setAccessibilityDescription(const std::string& text) = 0;
  virtual void setAction(std::function<void()> action) = 0;
  virtual void setHighlighted(bool highlighted) = 0;

  // The button in y-up screen coordinates, when the desktop tells where it is.
  virtual std::optional<ScreenRect> buttonFrame() const = 0;
  // The bar the button sits in, when the desktop tells where it is.
  virtual std::optional<TrayBar> bar() const = 0;
  // The size of the image shown, in points; absent when there is none.
  virtual std::optional<ScreenSize> imageSize() const = 0;
  // The bar's look, and the colour template images are drawn in on it.
  virtual Appearance appearance() const = 0;
  virtual QColor ink() const = 0;
  // The bar's own background colour, when it can be read from the bar.
  virtual std::optional<QColor> barColour() const = 0;
  // Runs `then` on a later turn once the tray has drawn the button's first picture, or when it
  // has not within a moment; at once when no tray will draw it. Work that would keep the main
  // thread busy at launch waits here rather than holding back the can's first picture.
  virtual void whenDrawn(std::function<void()> then) = 0;
};

}  // namespace bramblet
