#pragma once
// The mission and challenge kinds that the resource list configures.

#include <string>

#include "engine/ui/Picture.h"

struct Template;

struct ListMissionsClass {
  SpritePtr icon;
  const Template* model = nullptr;
};

struct ListChallengeClass {
  std::string value;  // one letter
  const Template* model = nullptr;
  SpritePtr icon;  // the letter's tile, for the letter's model and wherever a letter is shown
};
