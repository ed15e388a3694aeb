#pragma once

#include <QPointF>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/LayoutTree.h"
#include "platform/ui/ViewState.h"

namespace bramblet::ui {

// Delivers pointer, wheel and key input to a laid-out tree and keeps the resulting looks
// (pressed, hovered, scroll offsets) in the view state. Every call answers whether the
// views must be laid out again. Actions run after the tree has been consulted, so they
// may rebuild the views freely.
class EventRouter {
 public:
  explicit EventRouter(ViewState& state) : state_(state) {}

  void setTree(const LayoutTree* tree) { tree_ = tree; }

  bool mouseDown(QPointF point);
  bool mouseUp(QPointF point);
  bool mouseMove(QPointF point);
  bool mouseLeave();
  // `delta` in points, positive to scroll the content up (towards its end).
  bool wheel(QPointF point, double delta);
  // True when a view took the key.
  bool key(int key, Qt::KeyboardModifiers modifiers);
  std::optional<std::string> tooltip(QPointF point) const;
  // Actions of views that appeared for the first time in the current tree.
  std::vector<std::function<void()>> takeAppearances();

  // The views under a point, root first, ending at the front-most one that draws there.
  static std::vector<const Placed*> hitTest(const Placed& root, QPointF point, bool forHover);

 private:
  std::optional<const Placed*> target(QPointF point, Identity* id) const;
  bool updateHover(QPointF point);

  ViewState& state_;
  const LayoutTree* tree_ = nullptr;
  std::optional<Identity> downTarget_;
};

}  // namespace bramblet::ui
