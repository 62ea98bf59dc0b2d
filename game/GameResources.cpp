/*
 * Fills the static fields of Modules and AllLanguages with clips, sprites, fonts and audio
 * sources, so that later code can read them without knowing where they came from.
 * PublishGameResources runs four steps, and none of them reads what another has written. The lists
 * are emptied before they are filled, so publishing again replaces their entries instead of
 * doubling them. ShowWaitMoment stands apart: it reads the language state to fill a single label.
 */
#include "game/GameResources.h"

#include "content/icons/GameIcons.h"
#include "content/pickups/PickupObjects.h"
#include "content/sounds/GameSounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "localisation/AllLanguages.h"
#include "state/Modules.h"

namespace {
constexpr int kSoundPlayers = 8;

// Pairs each clip's name with the address of the static field that receives it, then assigns them
// in one loop. A new sound needs a row here; without one its field keeps the value it already had.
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

// Each line of the icon table adds its picture to the registry slot it names, in table order.
void PublishIcons() {
  // The lists must be emptied first because the loop below appends to them. The single icons need
  // no reset, as they are simply overwritten.
  Modules::listIconItem.clear();
  Modules::listIconBonus.clear();
  Modules::listMissions.clear();
  Modules::listChallenge.clear();
  AllLanguages::listIconLang.clear();
  for (const GameIcon& icon : GameIcons::Slots()) {
    // Table order becomes list order. A mission's model number is the list's size before its entry
    // is added, so the first listMissions line takes MissionModel(0) and the second
    // MissionModel(1). A challenge value of exactly one character, such as "A", gets that letter's
    // model, and a value of another length gets nullptr. An unknown slot is logged and the loop
    // goes on.
    if (icon.slot == "listIconItem")
      Modules::listIconItem.push_back(icon.sprite);
    else if (icon.slot == "listIconBonus")
      Modules::listIconBonus.push_back(icon.sprite);
    else if (icon.slot == "iconHeadStart")
      Modules::iconHeadStart = icon.sprite;
    else if (icon.slot == "iconScoreBooster")
      Modules::iconScoreBooster = icon.sprite;
    else if (icon.slot == "iconAvatarNull")
      Modules::iconAvatarNull = icon.sprite;
    else if (icon.slot == "listIconLang")
      AllLanguages::listIconLang.push_back(icon.sprite);
    else if (icon.slot == "listMissions")
      Modules::listMissions.push_back({icon.sprite, PickupObjects::MissionModel(static_cast<int>(
                                                        Modules::listMissions.size()))});
    else if (icon.slot == "listChallenge")
      Modules::listChallenge.push_back(
          {icon.value, icon.value.size() == 1 ? PickupObjects::LetterModel(icon.value[0]) : nullptr,
           icon.sprite});
    else if (icon.slot != "pageArt")  // the pages' own pictures, taken by name
      Log::Error("The icon table names no registry slot " + icon.slot);
  }
}

// Headings and buttons in each language's heading font, longer texts in its body font.
void PublishLanguageFonts() {
  // Both lists run parallel to listLangShort: entry i holds the fonts of language i. The codes
  // must therefore be in place before this runs, and a change to their order needs the fonts
  // published again.
  AllLanguages::listFontLangA.clear();
  AllLanguages::listFontLangB.clear();
  for (const std::string& code : AllLanguages::listLangShort) {
    AllLanguages::listFontLangA.push_back(Fonts::ForLanguage(code, FontRole::Heading));
    AllLanguages::listFontLangB.push_back(Fonts::ForLanguage(code, FontRole::Body));
  }
}

// The sources all sit on one object, so a single DontDestroyOnLoad keeps the whole pool, and the
// entries in Modules::audioSource stay valid across scene loads.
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
  PublishIcons();
  PublishLanguageFonts();
  CreateSoundPlayers();
}

// A null label is ignored. Font and text are set once, from the language state at the time of the
// call; nothing is attached here that would follow a later switch.
void ShowWaitMoment(Label* label) {
  if (!label) return;
  label->font = AllLanguages::FontB(Modules::indexLanguage);
  label->text = AllLanguages::Current(AllLanguages::Texts().menuWaitMoment);
}
