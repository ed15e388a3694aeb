/*
 * Passes the login switch on to the platform service and logs a refusal, with both collaborators
 * required at construction.
 */
#include "shell/LoginItem.h"

#include <stdexcept>
#include <string>

namespace bramblet {

LoginItem::LoginItem(std::unique_ptr<LoginItemService> service,
                     std::function<void(std::string_view)> log)
    : service_(std::move(service)), log_(std::move(log)) {
  if (!service_ || !log_) throw std::invalid_argument("LoginItem needs a service and a log");
}

void LoginItem::setEnabled(bool enabled) {
  // A returned value means failure and carries its text.
  if (const auto failure = service_->setRegistered(enabled)) {
    log_(std::string(failurePrefix) + *failure);
  }
}

}  // namespace bramblet
