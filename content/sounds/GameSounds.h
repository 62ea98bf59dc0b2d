#pragma once
// The game's sounds, made by the synthesiser the first time they are asked for, or read from the
// data directory's cache where an earlier launch left them. Effect clips
// are named after the slot they fill ("audioButton", "audioSwipeUp", ...); the coin pickup is
// "EatCoin", the item pickup "EatItem", the seven hero voices "audioHero0".."audioHero6"; the
// two looping music tracks are "audioBackgrond" (menus and runs) and "audioRoadBonus".

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

struct GameSounds {
  // nullptr (logged) for an unknown name.
  static AudioClipPtr Get(std::string_view name);
  static const std::vector<AudioClipPtr>& All();
  // The two clips meant to be played looped.
  static bool IsMusic(std::string_view name);

  // Where the made sounds are kept between launches (the data directory); set before the first
  // Get, or they are synthesised without being kept.
  static void SetCacheFolder(std::string folder);
  // The sounds from the folder's cache, or synthesised and written there when the cache is
  // missing, made by other recipes or refused as damaged (logged).
  static std::vector<AudioClipPtr> Load(const std::string& folder);
  // The cache's file in the folder; its name carries the key of this build's recipes.
  static std::string CachePath(const std::string& folder);
};
