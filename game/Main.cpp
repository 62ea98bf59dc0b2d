// The zorvane executable: the engine's main loop with the game booted into it.

#include "engine/app/Application.h"
#include "engine/app/SystemLog.h"
#include "engine/core/World.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiDemo.h"
#include "game/Boot.h"
#include "game/CoinDemo.h"
#include "game/LanguageDemo.h"
#include "game/PowerUpDemo.h"
#include "game/WindowLook.h"

// The log is installed before the hooks are set up and the application runs. The hooks live in
// this function's frame, which outlasts RunApplication, so the boot lambda may hold them by
// reference.
int main(int argc, char** argv) {
  SystemLog::Install();
  AppHooks hooks;
  hooks.makeWindow = WindowMaker(GameWindowLook());
  hooks.demos = {
      {"render", "a lit track with fog, coins, barriers and the curved world",
       [](World& world, std::string&) { return RenderDemo::Build(world) != nullptr; }},
      {"ui", "a dialog with text in every language, a list, a slider and an input field",
       BootUiDemo},
      {"powerups", "a run in which the runner takes each power-up in turn", BootPowerUpDemo},
      {"coins",
       "every pickup look, then a run over each theme's coin rows and the magnet pulling them in",
       BootCoinDemo},
      {"languages", "the menu and the in-run display in the desktop's language (LANG, LC_ALL)",
       BootLanguageDemo},
  };
  // Adds a renderer only when the world has none yet, since both paths below need one. A demo that
  // FindDemo returns replaces the normal boot entirely, so it must call BootGame itself if it
  // wants the real game, as BootCoinDemo does and BootLanguageDemo does not.
  hooks.boot = [&hooks](World& world, const CommandLine& options, std::string& error) {
    // Headless runs get the null renderer: the same frame, nothing drawn.
    if (!world.GetSystem<Renderer>()) world.AddSystem<Renderer>(world);
    if (const AppDemo* demo = FindDemo(hooks.demos, options.demo)) return demo->build(world, error);
    return BootGame(world, options, error);
  };
  return RunApplication(argc, argv, hooks);
}
