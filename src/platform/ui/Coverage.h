#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRect>

namespace bramblet::ui {

// How much of each device pixel a filled shape covers, antialiased as Qt's rasteriser does
// it: one byte a pixel (Format_Alpha8). With it a view can blend a large fill itself instead
// of handing it to Qt, which splits fills of more than a few dozen rows across its thread
// pool and on a busy machine waits longer for those threads than the fill takes.
namespace Coverage {

// The coverage of `path` (in device pixels) over `rect`. Kept while the same shape is drawn
// again at the same place or moved by whole pixels: cards are redrawn unchanged every frame.
QImage of(const QPainterPath& path, const QRect& rect);

}  // namespace Coverage
}  // namespace bramblet::ui
