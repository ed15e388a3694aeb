#include "platform/ui/EventRouter.h"

#include <algorithm>

#include "platform/ui/EffectNodes.h"
#include "platform/ui/ImageNode.h"
#include "platform/ui/InteractionNodes.h"
#include "platform/ui/LayoutNodes.h"
#include "platform/ui/ShapeNode.h"
#include "platform/ui/TextNode.h"

namespace bramblet::ui {
namespace {

template <typename T>
const T* as(const Placed* placed) {
  return dynamic_cast<const T*>(placed->node);
}

bool drawsAt(const Placed& placed, QPointF point, bool forHover) {
  const Node* node = placed.node;
  if (const auto* shape = dynamic_cast<const ShapeNode*>(node)) {
    return shape->contains(placed.frame, point);
  }
  if (const auto* content = dynamic_cast<const ContentShapeNode*>(node)) {
    return content->contains(placed.frame, point);
  }
  if (forHover && dynamic_cast<const HoverNode*>(node)) return placed.frame.contains(point);
  bool solid = dynamic_cast<const TextNode*>(node) || dynamic_cast<const ImageNode*>(node) ||
               dynamic_cast<const SymbolNode*>(node) || dynamic_cast<const CanvasNode*>(node);
  return solid && placed.frame.contains(point);
}

bool hit(const Placed& placed, QPointF point, bool forHover, std::vector<const Placed*>& path) {
  const Node* node = placed.node;
  if (dynamic_cast<const HiddenNode*>(node)) return false;
  if (const auto* testing = dynamic_cast<const HitTestingNode*>(node);
      testing && !testing->enabled()) {
    return false;
  }
  if (const auto* transform = dynamic_cast<const TransformNode*>(node)) {
    bool invertible = false;
    QTransform inverse = transform->transform(placed).inverted(&invertible);
    if (!invertible) return false;
    point = inverse.map(point);
  }
  if (const auto* clip = dynamic_cast<const ClipNode*>(node);
      clip && !clip->outline(placed.frame).contains(point)) {
    return false;
  }
  if (dynamic_cast<const ScrollViewNode*>(node) && !placed.frame.contains(point)) return false;
  path.push_back(&placed);
  // A content shape claims its whole area for the view it decorates, in front of its children.
  if (dynamic_cast<const ContentShapeNode*>(node) && drawsAt(placed, point, forHover)) return true;
  std::vector<const Placed*> order = placed.drawingOrder();
  for (auto child = order.rbegin(); child != order.rend(); ++child) {
    if (hit(**child, point, forHover, path)) return true;
  }
  if (drawsAt(placed, point, forHover)) return true;
  path.pop_back();
  return false;
}

bool isGesture(const Placed* placed) { return as<ButtonNode>(placed) || as<TapNode>(placed); }

void collect(const Placed& placed, const std::function<void(const Placed&)>& visit) {
  visit(placed);
  for (const Placed& child : placed.children) collect(child, visit);
}

const Placed* find(const Placed& root, Identity id) {
  const Placed* found = nullptr;
  collect(root, [&](const Placed& placed) {
    if (!found && placed.id == id) found = &placed;
  });
  return found;
}

std::function<void()> actionOf(const Placed* placed) {
  if (const auto* button = as<ButtonNode>(placed)) return button->action();
  if (const auto* tap = as<TapNode>(placed)) return tap->action();
  return {};
}

}  // namespace

std::vector<const Placed*> EventRouter::hitTest(const Placed& root, QPointF point, bool forHover) {
  std::vector<const Placed*> path;
  hit(root, point, forHover, path);
  return path;
}

std::optional<const Placed*> EventRouter::target(QPointF point, Identity* id) const {
  if (!tree_) return std::nullopt;
  auto path = hitTest(tree_->root(), point, false);
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    if (isGesture(*it)) {
      // A disabled control takes the click and does nothing with it.
      if (!(*it)->env->enabled) return std::nullopt;
      *id = (*it)->id;
      return *it;
    }
  }
  return std::nullopt;
}

bool EventRouter::mouseDown(QPointF point) {
  Identity id = 0;
  auto found = target(point, &id);
  downTarget_ = found ? std::optional<Identity>(id) : std::nullopt;
  bool button = found && as<ButtonNode>(*found);
  std::optional<Identity> pressed = button ? downTarget_ : std::nullopt;
  if (pressed == state_.pressed) return false;
  state_.pressed = pressed;
  return true;
}

bool EventRouter::mouseUp(QPointF point) {
  bool changed = state_.pressed.has_value();
  state_.pressed.reset();
  std::optional<Identity> down = downTarget_;
  downTarget_.reset();
  Identity id = 0;
  auto found = target(point, &id);
  if (!down || !found || id != *down) return changed;
  std::function<void()> action = actionOf(*found);
  if (action) action();
  return true;
}

bool EventRouter::mouseMove(QPointF point) {
  bool changed = updateHover(point);
  if (downTarget_ && tree_) {
    // A press follows the pointer: leaving the button shows it unpressed.
    Identity id = 0;
    auto found = target(point, &id);
    bool inside = found && id == *downTarget_ && as<ButtonNode>(*found);
    std::optional<Identity> pressed = inside ? downTarget_ : std::nullopt;
    if (pressed != state_.pressed) {
      state_.pressed = pressed;
      changed = true;
    }
  }
  return changed;
}

bool EventRouter::updateHover(QPointF point) {
  std::set<Identity> now;
  std::vector<std::pair<Identity, std::function<void(bool)>>> handlers;
  if (tree_) {
    for (const Placed* placed : hitTest(tree_->root(), point, true)) {
      if (const auto* hover = as<HoverNode>(placed)) {
        now.insert(placed->id);
        handlers.emplace_back(placed->id, hover->action());
      }
    }
  }
  if (now == state_.hovered) return false;
  std::vector<std::function<void()>> calls;
  if (tree_) {
    for (Identity gone : state_.hovered) {
      if (now.contains(gone)) continue;
      if (const Placed* placed = find(tree_->root(), gone)) {
        if (const auto* hover = as<HoverNode>(placed)) {
          auto action = hover->action();
          calls.push_back([action] { action(false); });
        }
      }
    }
  }
  for (const auto& [id, action] : handlers) {
    if (!state_.hovered.contains(id)) calls.push_back([action] { action(true); });
  }
  state_.hovered = std::move(now);
  for (const auto& call : calls) call();
  return true;
}

bool EventRouter::mouseLeave() { return updateHover(QPointF(-1e9, -1e9)); }

bool EventRouter::wheel(QPointF point, double delta) {
  if (!tree_) return false;
  auto path = hitTest(tree_->root(), point, true);
  if (path.empty()) {
    // The pointer may rest on a gap between rows: any scroll view containing it counts.
    collect(tree_->root(), [&](const Placed& placed) {
      if (as<ScrollViewNode>(&placed) && placed.frame.contains(point)) path.push_back(&placed);
    });
  }
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    if (!as<ScrollViewNode>(*it)) continue;
    double limit = ScrollViewNode::maxOffset(**it);
    double& offset = state_.scrollOffsets[(*it)->id];
    double next = std::clamp(offset + delta, 0.0, limit);
    if (next == offset) return false;
    offset = next;
    return true;
  }
  return false;
}

bool EventRouter::key(int key, Qt::KeyboardModifiers modifiers) {
  if (!tree_) return false;
  std::function<void()> action;
  // Drawing order: the last binding met is the front-most one.
  collect(tree_->root(), [&](const Placed& placed) {
    const auto* shortcut = as<ShortcutNode>(&placed);
    if (shortcut && placed.env->enabled && shortcut->shortcut().matches(key, modifiers)) {
      action = shortcut->action();
    }
  });
  if (!action) return false;
  action();
  return true;
}

std::optional<std::string> EventRouter::tooltip(QPointF point) const {
  if (!tree_) return std::nullopt;
  auto path = hitTest(tree_->root(), point, true);
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    if (const auto* help = as<HelpNode>(*it)) return help->text();
  }
  return std::nullopt;
}

std::vector<std::function<void()>> EventRouter::takeAppearances() {
  std::vector<std::function<void()>> actions;
  if (!tree_) return actions;
  collect(tree_->root(), [&](const Placed& placed) {
    const auto* appear = as<AppearNode>(&placed);
    if (appear && state_.firstAppearance(placed.id)) actions.push_back(appear->action());
  });
  return actions;
}

}  // namespace bramblet::ui
