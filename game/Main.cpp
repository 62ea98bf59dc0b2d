// The zorvane executable: the engine's main loop with the game booted into it.

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiDemo.h"
#include "game/Boot.h"

int main(int argc, char** argv) {
  AppHooks hooks;
  hooks.makeWindow = MakeWindow;
  hooks.boot = [](World& world, const CommandLine& options, std::string& error) {
    // Headless runs get the null renderer: the same frame, nothing drawn.
    if (!world.GetSystem<Renderer>()) world.AddSystem<Renderer>(world);
    if (options.demo == "render") {
      RenderDemo::Build(world);
      return true;
    }
    if (options.demo == "ui") return BootUiDemo(world, error);
    if (!options.demo.empty()) {
      error = "unknown demo: " + options.demo;
      return false;
    }
    return BootGame(world, options, error);
  };
  return RunApplication(argc, argv, hooks);
}
