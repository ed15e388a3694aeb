#pragma once

namespace bramblet {

// Everything the menu-bar mock draws at one moment, in points from the mock's top-left
// corner, y downwards.
struct MenuBarMockFrame {
  double canX = 0;     // the can's left edge
  double canLift = 0;  // the can's extra vertical offset; negative is up
  double canScale = 1;
  double spotlightX = 0;      // the search icon's left edge
  double controlCenterX = 0;  // the quick-settings icon's left edge
  double fade = 1;            // opacity of the can and the two icons that move
  double ringOpacity = 0;
  double ringScale = 1;
  double pathOpacity = 0;  // the drag arc's
  bool commandHeld = false;

  friend bool operator==(const MenuBarMockFrame&, const MenuBarMockFrame&) = default;
};

}  // namespace bramblet
