// The main of every test binary that links the support library: Google Test with the shared
// state reset before each test, so a test passes alone and in its whole binary alike.

#include <gtest/gtest.h>

#include "tests/support/SharedState.h"

namespace {
class FreshStatePerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetSharedState(); }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerTest);
  return RUN_ALL_TESTS();
}
