#pragma once

namespace bramblet {

// Whether the process runs inside the unit-test host: the host announces itself with the
// environment variable XCTestConfigurationFilePath. Nothing that reaches the user's Trash
// may run then.
bool isRunningTests();

}  // namespace bramblet
