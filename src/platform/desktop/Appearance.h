#pragma once

#include <QColor>
#include <QImage>

namespace bramblet {

// The light or dark look of the tray and the desktop around the overlays.
enum class Appearance { light, dark };

// The desktop's look now: BRAMBLET_APPEARANCE=light|dark when set (tests, demos), else dark
// when the application palette's window colour is dark.
Appearance currentAppearance();

// The text colour of that look: what template images are tinted with.
QColor labelColor(Appearance appearance);

// A template image keeps only its shape (alpha) and takes the colour.
QImage tintedTemplate(const QImage& image, const QColor& color);

}  // namespace bramblet
