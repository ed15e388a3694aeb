#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "platform/desktop/Appearance.h"
#include "platform/desktop/ScreenGeometry.h"

namespace bramblet {

// The application's square item in the desktop's tray. Without a tray it has no button: the
// setters still take their values but nothing is shown and nothing can be clicked.
class StatusItem {
 public:
  virtual ~StatusItem() = default;

  virtual bool hasButton() const = 0;
  // A template image keeps only its shape and is tinted with the tray's label colour; absent
  // clears the picture. The image's device pixel ratio gives its size in points.
  virtual void setImage(const std::optional<QImage>& image, bool isTemplate) = 0;
  virtual void setAccessibilityDescription(const std::string& text) = 0;
  virtual void setAction(std::function<void()> action) = 0;
  virtual void setHighlighted(bool highlighted) = 0;

  // The button in y-up screen coordinates, when the desktop tells where it is.
  virtual std::optional<ScreenRect> buttonFrame() const = 0;
  // The size of the image shown, in points; absent when there is none.
  virtual std::optional<ScreenSize> imageSize() const = 0;
  virtual Appearance appearance() const = 0;
};

}  // namespace bramblet
