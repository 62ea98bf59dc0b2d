#pragma once
// The size of the screen (window) in pixels; the backend keeps it current.

struct Screen {
  static inline int width = 480;
  static inline int height = 800;
  // Pixels at the top that a notch or the status bar covers; the UI keeps clear of them.
  static inline int safeAreaTop = 0;
};
