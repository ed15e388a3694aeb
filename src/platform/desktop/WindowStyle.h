#pragma once

#include <QRegion>
#include <QSize>

class QWindow;
class QWidget;

// How the panel and overlay windows are set up, for whichever QWindow a view host draws in.
// Call the prepare functions before the window is created (shown or given a winId): the
// translucent surface is chosen at creation.
namespace bramblet::WindowStyle {

// Frameless tool window that stays on top, off the taskbar, with an alpha channel.
void preparePanel(QWindow& window);
// Frameless, on top of everything, never focused, with an alpha channel, and override-redirect:
// window managers let clicks through only such windows.
void prepareOverlay(QWindow& window, bool clickThrough);
// Toggles clicks passing through on the window as it is (no re-creation).
void setClickThrough(QWindow& window, bool clickThrough);
bool isClickThrough(const QWindow& window);

// For hosts built on widgets: the same set-up, before the widget's window exists.
void preparePanel(QWidget& widget);
void prepareOverlay(QWidget& widget, bool clickThrough);

// A rounded-rectangle window shape, so corners stay round also without a compositor.
QRegion roundedMask(QSize size, int radius);

}  // namespace bramblet::WindowStyle
