#pragma once

#include <QFont>
#include <QString>
#include <optional>
#include <string>

#include "platform/core/Resources.h"

namespace bramblet::ui {

struct FontFace {
  QString family;
  QString style;
  int weight = 400;
  bool italic = false;
};

// A face's line metrics from its hhea table, in ems (descender positive, below the baseline).
struct VerticalMetrics {
  double ascender = 0;
  double descender = 0;
  double lineGap = 0;
};

// The process's registered font files, found by the PostScript names views ask for.
namespace Fonts {

// Registers the "otf" files, then the "ttf" files, of the resources' fonts/ folder (each
// kind in name order). Files that are not fonts are skipped. Returns how many registered.
int registerBundled(const Resources& resources);

// The face carrying that PostScript name (or one of the short names some builds of a
// family use for it), when a registered file has it.
std::optional<FontFace> face(const std::string& postScriptName);

// The family that stands in for the platform's system font.
QString systemFamily();

// Exact metrics of the face Qt picked for `font`; Qt's own are rounded to 1/64 pixel.
std::optional<VerticalMetrics> verticalMetrics(const QFont& font);

}  // namespace Fonts
}  // namespace bramblet::ui
