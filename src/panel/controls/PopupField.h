#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "panel/controls/PanelControls.h"
#include "panel/controls/PopupFieldLabel.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Interaction.h"

namespace bramblet {

// A field showing the chosen option that, when clicked, opens a fresh menu of the options at
// the pointer with the current one checked; choosing one writes it into `selection`.
template <class Option>
ui::View PopupField(std::vector<Option> options, ui::Binding<Option> selection,
                    std::function<std::string(const Option&)> title, double minWidth,
                    std::string accessibilityLabel,
                    std::shared_ptr<PopupMenu> menu = PanelControls::systemMenu()) {
  const std::string shown = title(selection.get());
  auto open = [options = std::move(options), selection, title, menu] {
    std::function<void(const Option&)> choose = [selection](const Option& option) {
      selection.set(option);
    };
    menu->popUp(PanelControls::choiceItems(options, selection.get(), title, choose));
  };
  return ui::Button(PopupFieldLabel(shown, minWidth), ui::plainButtonStyle(), std::move(open))
      .accessibilityLabel(std::move(accessibilityLabel))
      .accessibilityValue(shown);
}

}  // namespace bramblet
