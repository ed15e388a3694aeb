/*
 * Finds where a truck run is drawn by centring the can's picture in its button and re-expressing
 * that place relative to the bar's strip.
 */
#include "shell/truck/overlay/TruckRunGeometry.h"

namespace bramblet {

std::optional<TruckRunGeometry> TruckRunGeometry::current(const StatusItem& item,
                                                          const Screens& screens,
                                                          const OverlaySupport& support) {
  const auto strip = MenuBarStrip::locate(item, screens, support);
  if (!strip) return std::nullopt;
  return of(*strip, item.imageSize());
}

TruckRunGeometry TruckRunGeometry::of(const MenuBarStrip& strip,
                                      std::optional<ScreenSize> imageSize) {
  const ScreenSize can = imageSize.value_or(ScreenSize{defaultCanSide, defaultCanSide});
  const ScreenRect& b = strip.button;
  const ScreenRect cs =
      makeScreenRect(b.minX() + (b.width() - can.width) / 2,
                     b.minY() + (b.height() - can.height) / 2, can.width, can.height);
  const ScreenRect& s = strip.frame;
  // Screen y grows upward but the layout's grows downward, so the can's top is measured from the
  // strip's top edge: in a strip and button both 24 high, an 18-high can lands at y = 3.
  return TruckRunGeometry{
      s, TruckRunLayout{Rect(cs.minX() - s.minX(), s.maxY() - cs.maxY(), can.width, can.height),
                        Size{s.width(), s.height()}}};
}

}  // namespace bramblet
