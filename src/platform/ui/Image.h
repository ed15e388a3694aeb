#pragma once

#include <string>

#include "platform/ui/View.h"

namespace bramblet::ui {

enum class ImageRenderingMode { original, template_ };

// A named image of the asset catalogue (or the one drawn system symbol, "chevron.down").
// At its own size unless resizable; a resizable image stretches to the room it is given.
// A name the catalogue lacks draws nothing.
class Image : public View {
 public:
  explicit Image(std::string name);
  // A symbol sized by the environment's font and drawn in the foreground colour.
  static Image system(std::string symbol);

  Image resizable() const;
  // Template images draw every opaque pixel in the foreground colour.
  Image renderingMode(ImageRenderingMode mode) const;

 private:
  Image(std::string name, bool symbol, bool resizable, ImageRenderingMode mode);
  std::string name_;
  bool symbol_ = false;
  bool resizable_ = false;
  ImageRenderingMode mode_ = ImageRenderingMode::original;
};

}  // namespace bramblet::ui
