#pragma once

#include <memory>
#include <string_view>

#include "engine/TrashEmptier.h"
#include "platform/finder/ScriptHost.h"

namespace bramblet {

// Empties the Trash with the file manager's own command, run on the global queue. Every
// script error, a refused permission included, becomes TrashProviderError::finder.
class FinderTrashEmptier : public TrashEmptier {
 public:
  static constexpr std::string_view emptyScript = "tell application \"Finder\" to empty trash";
  static constexpr std::string_view noMessage = "Finder didn't empty the Trash";

  explicit FinderTrashEmptier(std::shared_ptr<ScriptHost> host);

  // Stops the process at once when called inside a test host (isRunningTests()).
  Task<void> empty(EmptyConfirmation confirmation) override;

  // Compiles and runs the empty script; throws TrashProviderError::finder on any failure.
  static void runEmptyScript(ScriptHost& host);

 private:
  static Task<void> emptyOnGlobalQueue(std::shared_ptr<ScriptHost> host);

  std::shared_ptr<ScriptHost> host_;
};

}  // namespace bramblet
