#pragma once
// Publishes the game's resources at start-up: into the registry the named sounds, the icons of
// items, rewards, missions and challenge letters, and the pool of sound players that effect
// sounds are played on (it survives scene loads); into the language tables each language's flag
// and fonts.

void PublishGameResources();

class Label;
// The resource list's waiting label: menuWaitMoment in the current language, in its body font.
void ShowWaitMoment(Label* label);
