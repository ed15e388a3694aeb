#pragma once

#include <functional>

namespace bramblet::testing {

// The exit status of a body that found mounting not permitted here.
inline constexpr int mountingNotPermitted = 77;

// Runs body in a child process with a mount namespace of its own whose mounts do not
// propagate, so whatever it mounts vanishes with it, even when it crashes. The child's exit
// status, or mountingNotPermitted when the sandbox allows no such namespace.
int inPrivateMountNamespace(const std::function<int()>& body);

}  // namespace bramblet::testing
