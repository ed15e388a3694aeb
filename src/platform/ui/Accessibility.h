#pragma once

#include <QRectF>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/LayoutTree.h"
#include "platform/ui/View.h"

namespace bramblet::ui {

// One element a screen reader sees: what the view tree says about itself once hidden
// views are dropped and combined elements are merged.
struct AccessibleElement {
  Identity id = 0;
  std::string label;
  std::string value;
  AccessibilityTraits traits = AccessibilityTrait::none;
  QRectF frame;
  bool enabled = true;
  std::function<void()> action;  // the default action
  std::function<void(bool increment)> adjust;
};

std::vector<AccessibleElement> accessibilityElements(const LayoutTree& tree);

}  // namespace bramblet::ui
