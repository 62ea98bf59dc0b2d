#pragma once
// Boots the game into the world: checks and registers the content, installs the desktop
// services, adds the state snapshot sections and loads the first scene.

#include <string>

class World;
struct CommandLine;

#include "content/track/TrackContent.h"

bool BootGame(World& world, const CommandLine& options, std::string& error);
// The same with the given track content; false with the content's fault in error.
bool BootGameWith(TrackContent content, World& world, const CommandLine& options,
                  std::string& error);
