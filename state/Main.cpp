// The zorvane executable: the engine's main loop with the game booted into it.

#include "engine/app/Application.h"
#include "engine/ui/UiDemo.h"

int main(int argc, char** argv) {
  AppHooks hooks;
  hooks.boot = [](World& world, const CommandLine& options, std::string& error) {
    return options.demo != "ui" || BootUiDemo(world, error);
  };
  return RunApplication(argc, argv, hooks);
}
