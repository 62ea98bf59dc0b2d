#pragma once
// Publishes the game's resources into the registry at start-up: the named sounds, the icons of
// items, rewards, missions and challenge letters, and the pool of sound players that effect
// sounds are played on (it survives scene loads).

void PublishGameResources();

class Label;
// The resource list's waiting label: menuWaitMoment in the current language, in its body font.
void ShowWaitMoment(Label* label);
