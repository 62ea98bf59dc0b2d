#pragma once
// The game's log through SDL's, so that a phone's system log shows its lines. On a desktop SDL's
// output keeps the log's own "[level] message" lines on stderr.

struct SystemLog {
  // Sends every line through SDL's log from now on (the game's main calls it first).
  static void Install();
};
