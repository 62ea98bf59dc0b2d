#pragma once
// Publishes the game's resources into the registry at start-up: the named sounds, and the pool of
// sound players that effect sounds are played on (it survives scene loads).

void PublishGameResources();
