#include "engine/IsRunningTests.h"

#include <cstdlib>

namespace bramblet {

bool isRunningTests() { return std::getenv("XCTestConfigurationFilePath") != nullptr; }

}  // namespace bramblet
