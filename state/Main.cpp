// The zorvane executable: the engine's main loop with the game booted into it.

#include "engine/app/Application.h"

int main(int argc, char** argv) {
  AppHooks hooks;
  return RunApplication(argc, argv, hooks);
}
