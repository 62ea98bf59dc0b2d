#pragma once
// `--demo coins`: a run over the coin rows of each theme in turn, then the magnet pulling them in
// from the side lanes. The run starts on the city, the track is switched to the forest at 8 s and
// the canyon at 16 s, the runner wears the magnet from 24 s to the end, and the sky road's
// segments are laid ahead at 34 s (forward, without the bonus road that leads onto them in a
// run); a crash is revived at once. With --autoplay the bot dodges; --script screenshot lines
// take the pictures.

#include <string>

class World;

bool BootCoinDemo(World& world, std::string& error);
