#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/RawValue.h"

namespace bramblet {

// The panel's two tabs, in the switcher's order; the raw value is the title it shows.
// (PanelView::Tab; it lives here so the kit's switcher can name it.)
enum class PanelViewTab { pile, history };

inline constexpr std::array<PanelViewTab, 2> allPanelViewTabs{PanelViewTab::pile,
                                                              PanelViewTab::history};

std::string_view rawValue(PanelViewTab tab);
template <>
std::optional<PanelViewTab> fromRawValue<PanelViewTab>(std::string_view raw);

}  // namespace bramblet
