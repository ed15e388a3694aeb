#pragma once

#include <QSizeF>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace bramblet::ui {
class Scene;
}

namespace bramblet::ui::samples {

struct Sample {
  std::string name;
  QSizeF size;
  std::function<View()> build;
  // Played on a scene of the view before the picture is taken, with a clock it moves (a
  // control tapped and stopped mid-way through its animation); absent: the still view.
  std::function<void(Scene& scene, double& now)> play = {};
};

// Example views that exercise the layer, for the snapshot tool and the tests.
const std::vector<Sample>& all();
const Sample* find(const std::string& name);

// A card in the panel's manner: picture, title, body, a chip and a primary button.
View sampleCard();
// A sheet's card of frosted material over the sample card, dimmed.
View materialSheet();
// A count and a button that adds one, for the real-window test.
View counter(int count, std::function<void()> add);

}  // namespace bramblet::ui::samples
