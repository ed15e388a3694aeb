#pragma once

#include <memory>
#include <utility>

#include "platform/ui/Node.h"
#include "platform/ui/View.h"

namespace bramblet::ui {

// A modifier's view: `node` wrapped in a NodeType built with `args`. An empty view modified
// stays empty.
template <typename NodeType, typename... Args>
View wrap(const NodePtr& node, Args&&... args) {
  if (!node) return View();
  return View(std::make_shared<NodeType>(node, std::forward<Args>(args)...));
}

}  // namespace bramblet::ui
