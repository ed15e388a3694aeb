#pragma once

#include <QColor>
#include <QImage>
#include <optional>

namespace bramblet {

// The light or dark look of the tray and the desktop around the overlays.
enum class Appearance { light, dark };

// The desktop's look now: BRAMBLET_APPEARANCE=light|dark when set (tests, demos), else dark
// when the application palette's window colour is dark.
Appearance currentAppearance();

// The text colour of that look: what template images are tinted with.
QColor labelColor(Appearance appearance);

// The look of something of that colour: dark under mid-grey.
Appearance appearanceOf(const QColor& background);

// The ink of template images in the tray: the tray's own foreground when it names one, else
// light ink on a dark bar and dark ink on a light one, else the ink of the desktop's colour
// scheme, else of currentAppearance() (Qt's palette alone is light without a platform theme).
QColor trayInk(const std::optional<QColor>& trayForeground, const std::optional<QColor>& barColour,
               std::optional<Appearance> colourScheme);

// A template image keeps only its shape (alpha) and takes the colour.
QImage tintedTemplate(const QImage& image, const QColor& color);

}  // namespace bramblet
