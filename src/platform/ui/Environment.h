#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace bramblet::ui {

class AssetCatalog;

enum class TruncationMode { head, middle, tail };
enum class TextAlignment { leading, center, trailing };

// Values a view hands down to everything inside it (font, ink, enabled ...).
struct Environment {
  Font font = Font::system(13);
  Color foreground = Color::primary();
  bool enabled = true;
  bool reduceMotion = false;
  // The host's window is shown and exposed (always true offscreen).
  bool windowVisible = true;
  ColorScheme colorScheme = ColorScheme::light;
  std::optional<int> lineLimit;
  TruncationMode truncation = TruncationMode::tail;
  TextAlignment textAlignment = TextAlignment::leading;
  double lineSpacing = 0;
  double tracking = 0;
  bool monospacedDigits = false;  // every digit as wide as the widest, for changing numbers
  std::shared_ptr<const AssetCatalog> assets;

  // Distinguishes environments in layout caches; set by `share`.
  std::uint64_t serial = 0;
};

using EnvironmentPtr = std::shared_ptr<const Environment>;

// A shared, numbered copy of `env`.
EnvironmentPtr share(Environment env);

}  // namespace bramblet::ui
