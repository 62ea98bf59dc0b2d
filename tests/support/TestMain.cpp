// The main of the game's test binaries: the game's and the engine's shared state reset before
// each test.

#include "tests/support/FreshState.h"
#include "tests/support/SharedState.h"

int main(int argc, char** argv) {
  return RunTestsWithFreshState(argc, argv, ResetSharedState);
}
