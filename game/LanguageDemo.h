#pragma once
// `--demo languages`: the main menu's texts over the in-run display, in the language the desktop
// asks for (LANG, LC_ALL, as on a first launch), with the language list one tap away on the
// LANGUAGE button. It shows each language's fonts, right-to-left Arabic and the switch at once.

#include <string>

#include "engine/core/Object.h"

class World;
struct CommandLine;
class GameObject;

struct LanguageDemo {
  Ref<GameObject> menu;        // every label under it shows a table text
  Ref<GameObject> listDialog;  // the language list, closed at first
  // Opens the store of the options' data directory and runs the start-up load, as a launch does:
  // the saved language, or on a first launch the pick from the desktop's language.
  static void LoadSavedProgress(const CommandLine& options);
  static LanguageDemo Build(World& world);
};

// The demo hook: the saved language of --data-dir (or the desktop's, on a first launch).
bool BootLanguageDemo(World& world, std::string& error);
