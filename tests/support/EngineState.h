#pragma once
// The engine's process-wide statics as a fresh process has them: the clock, the random source,
// input, the lifecycle, the command line, the screen, the web settings and an empty store. The
// engine's own tests reset this before each test; the game's reset starts with it.

void ResetEngineState();
