#pragma once

#include <memory>

#include "platform/desktop/UpdaterController.h"

namespace bramblet {

// The update service as start-up keeps it: started once, checked when the user asks.
class Updates {
 public:
  explicit Updates(std::unique_ptr<UpdaterController> controller);

  void checkForUpdates() { controller_->checkForUpdates(); }

 private:
  std::unique_ptr<UpdaterController> controller_;
};

}  // namespace bramblet
