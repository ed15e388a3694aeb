#pragma once

#include <array>

namespace bramblet {

// How the pile tab shows the can: the drawn heap or the list. (PanelView::PileStyle; it lives
// here so the kit's toggle can name it.)
enum class PanelViewPileStyle { heap, list };

inline constexpr std::array<PanelViewPileStyle, 2> allPanelViewPileStyles{PanelViewPileStyle::heap,
                                                                          PanelViewPileStyle::list};

}  // namespace bramblet
