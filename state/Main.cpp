// The zorvane executable: the engine's main loop with the game booted into it.

#include "engine/app/Application.h"
#include "state/Boot.h"

int main(int argc, char** argv) {
  AppHooks hooks;
  hooks.boot = BootGame;
  return RunApplication(argc, argv, hooks);
}
