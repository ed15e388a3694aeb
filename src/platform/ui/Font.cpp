#include "platform/ui/Font.h"

#include <QFontMetricsF>
#include <QImage>
#include <unordered_map>

#include "platform/ui/Fonts.h"
#include "platform/ui/Surface.h"

namespace bramblet::ui {
namespace {

int qtWeight(FontWeight weight) {
  switch (weight) {
    case FontWeight::ultraLight:
      return 100;
    case FontWeight::thin:
      return 200;
    case FontWeight::light:
      return 300;
    case FontWeight::regular:
      return 400;
    case FontWeight::medium:
      return 500;
    case FontWeight::semibold:
      return 600;
    case FontWeight::bold:
      return 700;
    case FontWeight::heavy:
      return 800;
    case FontWeight::black:
      return 900;
  }
  return 400;
}

struct Built {
  QFont font;
  double lineHeight;
  double ascent;
};

QFont makeQFont(const std::string& face, double size, FontWeight weight, bool system) {
  QFont font;
  if (system) {
    font = QFont(Fonts::systemFamily());
    font.setWeight(QFont::Weight(qtWeight(weight)));
  } else if (auto found = Fonts::face(face)) {
    font = QFont(found->family);
    font.setStyleName(found->style);
    font.setWeight(QFont::Weight(found->weight));
    font.setItalic(found->italic);
  } else {
    // An unknown face falls back to the default family, as the platform does.
    font = QFont(QString::fromStdString(face));
  }
  font.setPointSizeF(size);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  return font;
}

}  // namespace

Font Font::custom(std::string faceName, double size) {
  Font font;
  font.face_ = std::move(faceName);
  font.size_ = size;
  font.system_ = false;
  return font;
}

Font Font::system(double size, FontWeight weight) {
  Font font;
  font.size_ = size;
  font.weight_ = weight;
  return font;
}

Font Font::weight(FontWeight weight) const {
  Font font = *this;
  font.weight_ = weight;
  return font;
}

static const Built& built(const std::string& face, double size, FontWeight weight, bool system) {
  static std::unordered_map<std::string, Built> cache;
  std::string key = face + '|' + std::to_string(size) + '|' + std::to_string(int(weight)) +
                    (system ? "|s" : "|c");
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  QFont qfont = makeQFont(face, size, weight, system);
  Built entry{qfont, 0, 0};
  if (auto exact = Fonts::verticalMetrics(qfont)) {
    entry.lineHeight = (exact->ascender + exact->descender + exact->lineGap) * size;
    entry.ascent = exact->ascender * size;
  } else {
    QFontMetricsF metrics(qfont, &Surface::measuringDevice());
    entry.lineHeight = metrics.ascent() + metrics.descent() + metrics.leading();
    entry.ascent = metrics.ascent();
  }
  return cache.emplace(key, entry).first->second;
}

const QFont& Font::qfont() const { return built(face_, size_, weight_, system_).font; }
double Font::lineHeight() const { return built(face_, size_, weight_, system_).lineHeight; }
double Font::ascent() const { return built(face_, size_, weight_, system_).ascent; }

}  // namespace bramblet::ui
