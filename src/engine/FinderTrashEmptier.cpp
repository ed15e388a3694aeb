#include "engine/FinderTrashEmptier.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/IsRunningTests.h"
#include "engine/TrashProviderError.h"
#include "platform/async/SerialQueue.h"

namespace bramblet {

FinderTrashEmptier::FinderTrashEmptier(std::shared_ptr<ScriptHost> host) : host_(std::move(host)) {}

Task<void> FinderTrashEmptier::empty(EmptyConfirmation) {
  // A test host must never empty a real Trash, whatever a test wires up.
  if (isRunningTests()) {
    std::fputs("FinderTrashEmptier::empty: refusing to empty the Trash inside a test host\n",
               stderr);
    std::abort();
  }
  return emptyOnGlobalQueue(host_);
}

Task<void> FinderTrashEmptier::emptyOnGlobalQueue(std::shared_ptr<ScriptHost> host) {
  auto work = [host] { runEmptyScript(*host); };
  co_await globalQueue().run(work);
}

void FinderTrashEmptier::runEmptyScript(ScriptHost& host) {
  // A script that cannot even be made sent nothing: the Trash is still full, so say so
  // rather than report an empty that never happened.
  if (!host.compile(emptyScript)) throw TrashProviderError::finder(std::string(noMessage));
  const ScriptResult result = host.run(emptyScript);
  if (!result.errorInfo) return;
  const auto& message = result.errorInfo->message;
  throw TrashProviderError::finder(message && !message->empty() ? *message
                                                                : std::string(noMessage));
}

}  // namespace bramblet
