#pragma once
// Every test starts from the state a fresh process has: the registry, the clock, input, the seams
// the boot wires and the other statics the game keeps. The test main calls it before each test;
// a static added anywhere in the game gets its reset here.

void ResetSharedState();
