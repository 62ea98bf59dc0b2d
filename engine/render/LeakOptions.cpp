// Points LeakSanitizer at the list of the GL driver's own leaks, so that a windowed run of a
// sanitizer build (the game, a test that opens a window) needs nothing in its environment.

extern "C" const char* __lsan_default_options() {
  return "suppressions=" ZORVANE_LSAN_SUPPRESSIONS;
}
