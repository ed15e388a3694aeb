#pragma once

#include <QRegion>

#include "platform/desktop/PanelWindow.h"
#include "platform/ui/Color.h"

namespace bramblet {

namespace ui {
class Host;
}

// The panel behaviour on a view host (not yet shown; it must outlive this object): exactly the
// host's size, frameless, on top, off the taskbar, shaped to rounded corners, with the
// compositor's shadow. Each opening looks at the desktop again: without a compositor the host
// is filled with `opaqueFill` (translucent pixels would show black); where the window manager
// offers to blur what lies behind, the panel asks for it.
class QtPanelWindow : public PanelWindow {
 public:
  QtPanelWindow(ui::Host& host, ui::Color opaqueFill, int cornerRadius = 12);

  ScreenSize size() const override;
  void setOrigin(ScreenPoint origin) override;
  ScreenRect frame() const override;
  void orderFront(bool makeKey) override;
  void orderOut() override;
  bool isVisible() const override;

 private:
  void matchCompositing();

  ui::Host& host_;
  ui::Color opaqueFill_;
  QRegion shape_;
};

}  // namespace bramblet
