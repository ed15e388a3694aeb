#pragma once

#include <QRectF>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/LayoutTree.h"

namespace bramblet::ui {

// Reads a laid-out tree the way a test looks at a window: which texts are where, what an
// accessibility label names, whether a view is enabled.
class Inspector {
 public:
  struct Element {
    const Placed* placed = nullptr;
    QRectF frame;
    std::string text;   // the text drawn, after truncation; empty for other views
    std::string label;  // the accessibility label, when the view has one
    bool enabled = true;
  };

  explicit Inspector(const LayoutTree& tree) : tree_(tree) {}

  // The first text view showing `text` (or made from it, before truncation).
  std::optional<Element> text(const std::string& text) const;
  std::optional<Element> label(const std::string& label) const;
  std::vector<Element> texts() const;
  // Every view whose frame contains the point, outermost first.
  std::vector<Element> at(QPointF point) const;

 private:
  const LayoutTree& tree_;
};

}  // namespace bramblet::ui
