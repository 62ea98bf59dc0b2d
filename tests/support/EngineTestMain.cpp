// The main of the engine's test binaries: the engine's shared state reset before each test.

#include "tests/support/EngineState.h"
#include "tests/support/FreshState.h"

int main(int argc, char** argv) {
  return RunTestsWithFreshState(argc, argv, ResetEngineState);
}
