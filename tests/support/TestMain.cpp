#include <gtest/gtest.h>

#include "support/SandboxGuard.h"

int main(int argc, char** argv) {
  bramblet::testing::requireSandbox();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
