#pragma once
// Google Test with a reset before each test, so a test passes alone and in its whole binary alike.

int RunTestsWithFreshState(int argc, char** argv, void (*reset)());
