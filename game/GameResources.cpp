#include "game/GameResources.h"

#include "content/sounds/GameSounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "state/Modules.h"

namespace {
constexpr int kSoundPlayers = 8;

void PublishSounds() {
  struct Entry {
    const char* name;
    AudioClipPtr* field;
  };
  const Entry entries[] = {{"audioBackgrond", &Modules::audioBackgrond},
                           {"audioRoadBonus", &Modules::audioRoadBonus},
                           {"audioButton", &Modules::audioButton},
                           {"audioTapPlay", &Modules::audioTapPlay},
                           {"audioOpenBox", &Modules::audioOpenBox},
                           {"audioSwipeMove", &Modules::audioSwipeMove},
                           {"audioSwipeUp", &Modules::audioSwipeUp},
                           {"audioSwipeDown", &Modules::audioSwipeDown},
                           {"audioUpSkis", &Modules::audioUpSkis},
                           {"audioCollider", &Modules::audioCollider},
                           {"audioColliderDie", &Modules::audioColliderDie},
                           {"audioSurprise", &Modules::audioSurprise},
                           {"audioShowMessage", &Modules::audioShowMessage},
                           {"audioRocket", &Modules::audioRocket},
                           {"audioCable", &Modules::audioCable},
                           {"audioTrapoline", &Modules::audioTrapoline},
                           {"audioBrokenGlass", &Modules::audioBrokenGlass},
                           {"audioParReborn", &Modules::audioParReborn},
                           {"audioParColSkis", &Modules::audioParColSkis},
                           {"audioBonusText", &Modules::audioBonusText},
                           {"audioEatBonusBox", &Modules::audioEatBonusBox},
                           {"audioPoStart", &Modules::audioPoStart},
                           {"audioPoNear", &Modules::audioPoNear},
                           {"audioPoFar", &Modules::audioPoFar}};
  for (const Entry& e : entries) *e.field = GameSounds::Get(e.name);
}

void CreateSoundPlayers() {
  GameObject* players = GameObject::Create("AudioPlayers");
  DontDestroyOnLoad(players);
  Modules::audioSource.clear();
  for (int i = 0; i < kSoundPlayers; ++i)
    Modules::audioSource.push_back(players->AddComponent<AudioSource>());
}
}  // namespace

void PublishGameResources() {
  PublishSounds();
  CreateSoundPlayers();
}
