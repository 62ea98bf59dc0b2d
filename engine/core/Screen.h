#pragma once
// The size of the screen (window) in pixels; the backend keeps it current.

struct Screen {
  static inline int width = 480;
  static inline int height = 800;
};
