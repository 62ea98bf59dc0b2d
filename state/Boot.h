#pragma once
// Boots the game into the world: checks and registers the content, installs the desktop
// services, adds the state snapshot sections and loads the first scene.

#include <string>

class World;
struct CommandLine;

bool BootGame(World& world, const CommandLine& options, std::string& error);
