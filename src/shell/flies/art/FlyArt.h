#pragma once

#include <QColor>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/desktop/Appearance.h"
#include "shell/flies/FlyPose.h"

class QPainter;

// Draws flies: a handful of filled ovals (wings, body, head, eye) mirrored to face their way
// and scaled; a shooed fly trails two speed lines; a dot fly is a plain dot. The menu-bar
// flies and the pile's flies both draw with it.
namespace bramblet::FlyArt {

// Body and head.
QColor ink();
QColor eye();

// Every pose with an alpha above 0, in order, each at its centre plus `origin`. A fly that is
// partly transparent is drawn whole first and then faded, so its wings never show through
// each other.
void draw(const std::vector<FlyPose>& poses, QPainter& painter, const QColor& dotColor,
          Point origin);

// The colour of the menu-bar flies' dark parts on a bar of this look.
QColor dotColor(Appearance appearance);

}  // namespace bramblet::FlyArt
