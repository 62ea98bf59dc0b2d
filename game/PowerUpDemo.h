#pragma once
// `--demo powerups`: a run on an open road in which the runner takes each power-up in turn,
// every six seconds from two seconds into the run: power shoes, magnet, multiplier, hoverboard,
// jetpack, hoverbike, trampoline, balloon. For looking at the worn and flown items and their timer
// panels (with --script screenshot lines).

#include <string>

class World;

bool BootPowerUpDemo(World& world, std::string& error);
