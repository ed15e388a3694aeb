#pragma once

namespace bramblet::testing {

// Stops the process unless HOME and the XDG folders point into the test sandbox that
// CTest sets up, so a test can never read or empty the developer's own Trash.
void requireSandbox();

}  // namespace bramblet::testing
