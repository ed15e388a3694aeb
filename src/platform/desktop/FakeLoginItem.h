#pragma once

#include <vector>

#include "platform/desktop/LoginItemService.h"

namespace bramblet {

// Records every change; fails with `failure` when it is set.
class FakeLoginItem : public LoginItemService {
 public:
  std::optional<std::string> setRegistered(bool value) override {
    calls.push_back(value);
    if (failure) return failure;
    registered = value;
    return std::nullopt;
  }
  bool isRegistered() const override { return registered; }

  bool registered = false;
  std::optional<std::string> failure;
  std::vector<bool> calls;
};

}  // namespace bramblet
