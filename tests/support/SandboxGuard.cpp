#include "support/SandboxGuard.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bramblet::testing {
namespace {

bool isInside(const char* value, const std::string& root) {
  if (value == nullptr) return false;
  std::string path(value);
  return path == root || path.rfind(root + "/", 0) == 0;
}

}  // namespace

void requireSandbox() {
  const char* home = std::getenv("BRAMBLET_TEST_HOME");
  if (home != nullptr && home[0] == '/') {
    std::string root(home);
    bool sandboxed = true;
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
      sandboxed = sandboxed && isInside(std::getenv(name), root);
    }
    if (sandboxed) return;
  }
  std::fprintf(stderr,
               "Refusing to run: HOME and XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME must lie "
               "inside BRAMBLET_TEST_HOME. Run the tests through ctest (make test).\n");
  std::exit(2);
}

}  // namespace bramblet::testing
