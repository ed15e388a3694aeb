#pragma once

#include <QFont>
#include <string>

namespace bramblet::ui {

enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

// A fixed-size font: a face (PostScript name of a registered file) or the system face at
// a weight, in points. One point is one logical pixel.
class Font {
 public:
  Font() = default;
  static Font custom(std::string faceName, double size);
  static Font system(double size, FontWeight weight = FontWeight::regular);

  Font weight(FontWeight weight) const;
  double size() const { return size_; }
  const std::string& faceName() const { return face_; }

  // The Qt font for drawing and measuring on 72-dpi surfaces; built once per distinct font.
  const QFont& qfont() const;
  // Ascender + descender + line gap, the height of one line.
  double lineHeight() const;
  double ascent() const;
  bool operator==(const Font&) const = default;

 private:
  std::string face_;
  double size_ = 13;
  FontWeight weight_ = FontWeight::regular;
  bool system_ = true;
};

}  // namespace bramblet::ui
