#include "panel/PanelActions.h"

namespace bramblet {

std::function<void()> PanelActions::openTrash(std::shared_ptr<Workspace> workspace) {
  return [workspace] { workspace->openTrash(); };
}

std::function<void(const TrashItem&)> PanelActions::reveal(std::shared_ptr<Workspace> workspace) {
  // The workspace refuses ids that are not local file URLs.
  return [workspace](const TrashItem& item) { workspace->reveal(item.id); };
}

}  // namespace bramblet
