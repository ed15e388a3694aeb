#include "platform/ui/Inspector.h"

#include <functional>

#include "platform/ui/AccessibilityNode.h"
#include "platform/ui/TextNode.h"

namespace bramblet::ui {
namespace {

Inspector::Element describe(const Placed& placed) {
  Inspector::Element element;
  element.placed = &placed;
  element.frame = placed.frame;
  element.enabled = placed.env->enabled;
  if (const TextLines* lines = TextNode::lines(placed)) {
    QStringList parts;
    for (const auto& line : lines->lines) parts << line.text;
    element.text = parts.join('\n').toStdString();
  }
  if (const auto* node = dynamic_cast<const AccessibilityNode*>(placed.node)) {
    element.label = node->info().label.value_or("");
  }
  return element;
}

void walk(const Placed& placed, const std::function<bool(const Placed&)>& visit) {
  if (!visit(placed)) return;
  for (const Placed& child : placed.children) walk(child, visit);
}

std::optional<Inspector::Element> first(
    const Placed& root, const std::function<bool(const Inspector::Element&)>& test) {
  std::optional<Inspector::Element> found;
  walk(root, [&](const Placed& placed) {
    if (found) return false;
    Inspector::Element element = describe(placed);
    if (test(element)) found = element;
    return !found;
  });
  return found;
}

}  // namespace

std::optional<Inspector::Element> Inspector::text(const std::string& text) const {
  return first(tree_.root(), [&](const Element& element) {
    const auto* node = dynamic_cast<const TextNode*>(element.placed->node);
    return node && (element.text == text || node->text().toStdString() == text);
  });
}

std::optional<Inspector::Element> Inspector::label(const std::string& label) const {
  return first(tree_.root(), [&](const Element& element) { return element.label == label; });
}

std::vector<Inspector::Element> Inspector::texts() const {
  std::vector<Element> out;
  walk(tree_.root(), [&](const Placed& placed) {
    if (dynamic_cast<const TextNode*>(placed.node)) out.push_back(describe(placed));
    return true;
  });
  return out;
}

std::vector<Inspector::Element> Inspector::at(QPointF point) const {
  std::vector<Element> out;
  walk(tree_.root(), [&](const Placed& placed) {
    if (placed.frame.contains(point)) out.push_back(describe(placed));
    return true;
  });
  return out;
}

}  // namespace bramblet::ui
