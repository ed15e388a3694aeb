#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Node.h"
#include "platform/ui/View.h"

namespace bramblet::ui {

struct AccessibilityInfo {
  std::optional<std::string> label;
  std::optional<std::string> value;
  bool hidden = false;
  AccessibilityTraits traits = AccessibilityTrait::none;
  std::optional<AccessibilityChildren> children;  // set: this view is one element
  std::function<void()> action;
  std::function<void(bool increment)> adjust;
};

class AccessibilityNode : public WrapperNode {
 public:
  AccessibilityNode(NodePtr child, AccessibilityInfo info)
      : WrapperNode(std::move(child)), info_(std::move(info)) {}
  const AccessibilityInfo& info() const { return info_; }

 private:
  AccessibilityInfo info_;
};

}  // namespace bramblet::ui
