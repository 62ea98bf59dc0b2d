#pragma once
// The game's sounds, made by the synthesiser the first time they are asked for. Effect clips
// are named after the slot they fill ("audioButton", "audioSwipeUp", ...); the coin pickup is
// "EatCoin", the item pickup "EatItem", the seven hero voices "audioHero0".."audioHero6"; the
// two looping music tracks are "audioBackgrond" (menus and runs) and "audioRoadBonus".

#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

struct GameSounds {
  // nullptr (logged) for an unknown name.
  static AudioClipPtr Get(std::string_view name);
  static const std::vector<AudioClipPtr>& All();
  // The two clips meant to be played looped.
  static bool IsMusic(std::string_view name);
};
