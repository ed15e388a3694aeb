#pragma once

#include <QColor>
#include <string>

namespace bramblet::ui {

struct Environment;

enum class ColorScheme { light, dark };

// A colour as views name it: a fixed value or an entry of the asset catalogue, resolved
// when drawn so the same tree follows the light and dark appearance.
class Color {
 public:
  Color() = default;
  static Color rgb(double r, double g, double b, double alpha = 1);
  static Color rgb8(int r, int g, int b, double alpha = 1);
  static Color named(std::string name);
  static Color fromQColor(const QColor& color);
  static Color white() { return rgb(1, 1, 1); }
  static Color black() { return rgb(0, 0, 0); }
  static Color clear() { return rgb(0, 0, 0, 0); }
  // The default ink: black in the light appearance, white in the dark one.
  static Color primary();

  Color opacity(double factor) const;
  QColor resolve(const Environment& env) const;
  const std::string& name() const { return name_; }
  bool operator==(const Color&) const = default;

 private:
  QColor value_{0, 0, 0, 0};
  std::string name_;
  bool primary_ = false;
  double opacity_ = 1;
};

}  // namespace bramblet::ui
