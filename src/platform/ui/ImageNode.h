#pragma once

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Node.h"

namespace bramblet::ui {

class ImageNode : public Node {
 public:
  ImageNode(std::string name, bool resizable, ImageRenderingMode mode)
      : name_(std::move(name)), resizable_(resizable), mode_(mode) {}
  void draw(Renderer& renderer, const Placed& self) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  std::string name_;
  bool resizable_;
  ImageRenderingMode mode_;
};

class SymbolNode : public Node {
 public:
  explicit SymbolNode(std::string symbol) : symbol_(std::move(symbol)) {}
  void draw(Renderer& renderer, const Placed& self) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  std::string symbol_;
};

}  // namespace bramblet::ui
