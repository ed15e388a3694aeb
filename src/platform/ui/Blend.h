#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <cstdint>

namespace bramblet::ui {

// Source-over blending through a shape's coverage (one byte a pixel, see Coverage) onto a
// premultiplied image, pixel for pixel as Qt's raster engine blends a fill, but on the
// drawing thread: Qt hands fills of more than about a hundred spans to its thread pool and
// on a busy machine waits longer for those threads than the fill takes.
namespace Blend {

// The image `painter` draws on when a fill can be blended here (moved and scaled only,
// unclipped, antialiased, source over, premultiplied pixels); else null.
QImage* directTarget(const QPainter& painter);

// Opacity in 256ths, as Qt's raster engine keeps it.
std::uint16_t opacity256(double opacity);

// `count` pixels of `source` over `out`, each scaled by its coverage and `opacity` (256ths).
void row(const QRgb* source, const uchar* coverage, std::uint16_t opacity, int count, QRgb* out);

// `color` at `opacity` (256ths) as Qt fills with it: premultiplied, at 16 bits a channel.
QRgb premultiplied(const QColor& color, std::uint16_t opacity);

// The premultiplied `color` over `target` (being painted on) where `coverage` covers it, its
// top-left corner at `at` in the target's pixels and lying inside the target.
void fill(QImage& target, const QImage& coverage, QPoint at, QRgb color);

// The first pixel of row `y` of `target`, writable while a painter draws on it.
QRgb* pixelsOf(QImage& target, int y);

}  // namespace Blend
}  // namespace bramblet::ui
