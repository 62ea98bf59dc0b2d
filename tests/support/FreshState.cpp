/*
 * Runs a caller's reset function from a Google Test listener at each test's start, before the
 * fixture object is built.
 */
#include "tests/support/FreshState.h"

#include <gtest/gtest.h>

namespace {
class FreshStatePerTest : public ::testing::EmptyTestEventListener {
 public:
  explicit FreshStatePerTest(void (*reset)()) : reset_(reset) {}
  void OnTestStart(const ::testing::TestInfo&) override { reset_(); }

 private:
  void (*reset_)();
};
}  // namespace

// Google Test takes ownership of the appended listener and deletes it.
int RunTestsWithFreshState(int argc, char** argv, void (*reset)()) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerTest(reset));
  return RUN_ALL_TESTS();
}
