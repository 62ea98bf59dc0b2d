#pragma once
// `--demo coins`: every pickup look, then a run over the coin rows of each theme in turn and the
// magnet pulling them in from the side lanes. Three seconds into the run the track is held while
// the looks of the pickup kinds stand in rows across the lanes ahead, at 5 s the 26 letters and
// the mission kinds; at 7 s the run goes on over the city, the track is switched to the forest
// at 9 s and the canyon at 17 s, the runner wears the magnet from 25 s to the end, and the sky
// road's segments are laid ahead at 35 s (forward, without the bonus road that leads onto them
// in a run). A crash is revived at once. With --autoplay the bot dodges; --script screenshot
// lines take the pictures.

#include <string>

class World;

bool BootCoinDemo(World& world, std::string& error);
