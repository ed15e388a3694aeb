#include "engine/TrashProviderError.h"

#include <utility>

namespace bramblet {

TrashProviderError::TrashProviderError(Kind kind, std::string message)
    : std::runtime_error(kind == Kind::notPermitted ? "not permitted to control the file manager"
                                                    : message),
      kind_(kind),
      message_(std::move(message)) {}

TrashProviderError TrashProviderError::finder(std::string message) {
  return TrashProviderError(Kind::finder, std::move(message));
}

TrashProviderError TrashProviderError::notPermitted() {
  return TrashProviderError(Kind::notPermitted, {});
}

}  // namespace bramblet
