/*
 * Stacks a back layer, a card and an invisible Escape button in one fixed frame.
 */
#include "panel/controls/PanelOverlay.h"

#include "panel/controls/ShortcutButton.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"

namespace bramblet {

using namespace ui;

View PanelOverlay::body() const {
  // Later children lie in front. The insets begin with the top, so y comes before x: an origin of
  // (12, 40) pads 40 above.
  return ZStack(Alignment::topLeading,
                {
                    backLayer.onTapGesture(onDismiss),
                    card.padding(EdgeInsets{cardOrigin.y(), cardOrigin.x(), 0, 0}),
                    ShortcutButton(KeyboardShortcut::escape(), onDismiss),
                })
      .frame(width, height, Alignment::topLeading);
}

View PanelOverlay::clearBackLayer() {
  return Rectangle().fill(Color::clear()).contentShape(Rectangle());
}

}  // namespace bramblet
