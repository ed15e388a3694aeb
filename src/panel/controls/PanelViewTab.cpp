/*
 * Gives each tab its title and finds a tab from a title by searching the tab list.
 */
#include "panel/controls/PanelViewTab.h"

namespace bramblet {

std::string_view rawValue(PanelViewTab tab) {
  return tab == PanelViewTab::pile ? "Pile" : "History";
}

template <>
std::optional<PanelViewTab> fromRawValue<PanelViewTab>(std::string_view raw) {
  return caseWithRawValue(allPanelViewTabs, raw);
}

}  // namespace bramblet
