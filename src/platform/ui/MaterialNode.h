#pragma once

#include "platform/ui/Material.h"
#include "platform/ui/ShapeNode.h"

namespace bramblet::ui {

// A shape filled with a material; laid out and hit like a filled shape.
class MaterialNode : public ShapeNode {
 public:
  MaterialNode(std::shared_ptr<const Shape::Definition> shape, Material material)
      : ShapeNode(shape, Mode::fill, std::nullopt, StrokeStyle{}),
        shape_(std::move(shape)),
        material_(material) {}
  void draw(Renderer& renderer, const Placed& self) const override;

 private:
  std::shared_ptr<const Shape::Definition> shape_;
  Material material_;
};

}  // namespace bramblet::ui
