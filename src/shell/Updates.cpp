#include "shell/Updates.h"

#include <stdexcept>

namespace bramblet {

Updates::Updates(std::unique_ptr<UpdaterController> controller)
    : controller_(std::move(controller)) {
  if (!controller_) throw std::invalid_argument("Updates needs an updater");
  controller_->startUpdater();
}

}  // namespace bramblet
