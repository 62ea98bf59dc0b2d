#pragma once
// The UI demo page (`--demo ui`): a dialog with a title, a scrolling list with one line in each
// of the game's eleven languages, a progress bar, a cooldown ring, an input field and buttons.

#include <string>

class World;
class GameObject;

// Builds the page into the world (adding the UI system); returns its canvas object.
GameObject* BuildUiDemo(World& world);
// The boot hook form: false with a message when the page cannot be built.
bool BootUiDemo(World& world, std::string& error);
