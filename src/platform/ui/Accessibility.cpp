#include "platform/ui/Accessibility.h"

#include "platform/ui/AccessibilityNode.h"
#include "platform/ui/ImageNode.h"
#include "platform/ui/InteractionNodes.h"
#include "platform/ui/LayoutNodes.h"
#include "platform/ui/TextNode.h"

namespace bramblet::ui {
namespace {

std::string joined(const std::vector<AccessibleElement>& elements) {
  std::string text;
  for (const AccessibleElement& element : elements) {
    for (const std::string& part : {element.label, element.value}) {
      if (part.empty()) continue;
      if (!text.empty()) text += ", ";
      text += part;
    }
  }
  return text;
}

std::function<void()> firstAction(const std::vector<AccessibleElement>& elements) {
  for (const AccessibleElement& element : elements) {
    if (element.action) return element.action;
  }
  return {};
}

AccessibleElement merge(const Placed& placed, const std::vector<AccessibleElement>& inside) {
  AccessibleElement element;
  element.id = placed.id;
  element.frame = placed.frame;
  element.enabled = placed.env->enabled;
  element.label = joined(inside);
  element.action = firstAction(inside);
  for (const AccessibleElement& child : inside) element.traits |= child.traits;
  element.traits &= ~AccessibilityTrait::staticText;
  if (inside.size() == 1) element.traits = inside.front().traits;
  return element;
}

void apply(const AccessibilityInfo& info, AccessibleElement& element) {
  if (info.label) element.label = *info.label;
  if (info.value) element.value = *info.value;
  element.traits |= info.traits;
  if (info.action) element.action = info.action;
  if (info.adjust) element.adjust = info.adjust;
}

void walk(const Placed& placed, std::vector<AccessibleElement>& out) {
  const Node* node = placed.node;
  if (dynamic_cast<const HiddenNode*>(node)) return;
  if (const auto* text = dynamic_cast<const TextNode*>(node)) {
    out.push_back({placed.id,
                   text->text().toStdString(),
                   "",
                   AccessibilityTrait::staticText,
                   placed.frame,
                   placed.env->enabled,
                   {},
                   {}});
    return;
  }
  if (dynamic_cast<const ImageNode*>(node)) {
    out.push_back(
        {placed.id, "", "", AccessibilityTrait::image, placed.frame, placed.env->enabled, {}, {}});
    return;
  }
  std::vector<AccessibleElement> inside;
  for (const Placed& child : placed.children) walk(child, inside);

  if (const auto* button = dynamic_cast<const ButtonNode*>(node)) {
    AccessibleElement element = merge(placed, inside);
    element.traits = AccessibilityTrait::button;
    element.action = placed.env->enabled ? button->action() : std::function<void()>();
    out.push_back(std::move(element));
    return;
  }
  if (const auto* tap = dynamic_cast<const TapNode*>(node)) {
    for (AccessibleElement& element : inside) {
      if (!element.action && placed.env->enabled) element.action = tap->action();
    }
  }
  if (const auto* accessibility = dynamic_cast<const AccessibilityNode*>(node)) {
    const AccessibilityInfo& info = accessibility->info();
    if (info.hidden) return;
    if (info.children == AccessibilityChildren::contain) {
      // A container: its label is an element of its own, its children stay separate after it.
      if (info.label) {
        AccessibleElement container = merge(placed, {});
        apply(info, container);
        out.push_back(std::move(container));
      }
    } else if (info.children || inside.size() > 1 || (inside.empty() && info.label)) {
      bool combine = info.children != AccessibilityChildren::ignore;
      AccessibleElement element =
          merge(placed, combine ? inside : std::vector<AccessibleElement>());
      if (info.children || info.label || inside.empty()) {
        apply(info, element);
        out.push_back(std::move(element));
        return;
      }
    } else if (inside.size() == 1) {
      apply(info, inside.front());
    }
  }
  // Unlabelled images say nothing useful.
  for (AccessibleElement& element : inside) {
    if (element.traits == AccessibilityTrait::image && element.label.empty()) continue;
    out.push_back(std::move(element));
  }
}

bool isHidden(const Placed& placed) {
  if (dynamic_cast<const HiddenNode*>(placed.node)) return true;
  const auto* accessibility = dynamic_cast<const AccessibilityNode*>(placed.node);
  return accessibility && accessibility->info().hidden;
}

// The front-most shown modal container (the last one met, drawn after the others).
void findModal(const Placed& placed, const Placed*& modal) {
  if (isHidden(placed)) return;
  const auto* accessibility = dynamic_cast<const AccessibilityNode*>(placed.node);
  if (accessibility && (accessibility->info().traits & AccessibilityTrait::modal)) {
    modal = &placed;
  }
  for (const Placed& child : placed.children) findModal(child, modal);
}

}  // namespace

std::vector<AccessibleElement> accessibilityElements(const LayoutTree& tree) {
  std::vector<AccessibleElement> out;
  const Placed* modal = nullptr;
  findModal(tree.root(), modal);
  walk(modal ? *modal : tree.root(), out);
  return out;
}

}  // namespace bramblet::ui
