// Rewards and their announcements: mission and challenge rewards, rewarded videos, the race
// result's coins and the track's bonus-road message.

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Picture.h"
#include "platform/ads/Ads.h"
#include "state/Modules.h"
#include "state/RunSeams.h"

namespace {
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kOrange{1, 0.59f, 0, 1};

// Child index of the second child of an announcement panel.
Transform* Part(GameObject* panel, int index) {
  if (!panel || panel->transform->childCount() < 2) return nullptr;
  Transform* body = panel->transform->GetChild(1);
  return index < body->childCount() ? body->GetChild(index) : nullptr;
}

Label* PartLabel(GameObject* panel, int index) {
  Transform* part = Part(panel, index);
  return part ? part->gameObject->GetComponent<Label>() : nullptr;
}

void SetFontA(Label* label) {
  if (!label || !RunSeams::fontA) return;
  if (FontPtr font = RunSeams::fontA()) label->font = font;
}

void ShowLabel(Label* label, bool shown) {
  if (label) label->gameObject->SetActive(shown);
}

// A whole number drawn from round(x) inclusive to round(y) exclusive.
int Draw(Vector2 range) {
  return Random::Range(Mathf::RoundToInt(range.x), Mathf::RoundToInt(range.y));
}

// Coins of a reward: at least 100, then to the nearest hundred (a half to the even hundred).
int RoundedCoins(int valueBonus) {
  int amount = std::max(valueBonus, 100);
  return Mathf::RoundToInt(static_cast<float>(amount) / 100.0f) * 100;
}

// Adds a reward of the kind and saves the total; returns the amount granted.
int Grant(int indexBonus, int valueBonus) {
  switch (indexBonus) {
    case 0: {
      int amount = RoundedCoins(valueBonus);
      Modules::totalCoin += amount;
      Modules::SaveCoin();
      return amount;
    }
    case 1:
      Modules::totalKey += valueBonus;
      Modules::SaveKey();
      return valueBonus;
    case 2:
      Modules::totalSkis = std::min(Modules::totalSkis + valueBonus, Modules::maxHoverboard);
      Modules::SaveSkis();
      return valueBonus;
    case 3:
      Modules::totalHeadStart =
          std::min(Modules::totalHeadStart + valueBonus, Modules::maxHeadstart);
      Modules::SaveHeadStart();
      return valueBonus;
    case 4:
      Modules::totalScoreBooster =
          std::min(Modules::totalScoreBooster + valueBonus, Modules::maxScorebooster);
      Modules::SaveScoreBooster();
      return valueBonus;
    default:
      return 0;
  }
}

void HeadlineColour(Label* headline, Color end) {
  if (headline) headline->gradientEndColor = end;
}

void PlayState(GameObject* panel, const char* state) {
  if (auto* animator = panel->GetComponent<Animator>()) animator->Play(state);
}
}  // namespace

void Modules::BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus,
                                     Vector3 /*pointShow*/) {
  GameObject* panel = panelBonus.Get();
  if (panel) panel->SetActive(true);
  if (Label* label = PartLabel(panel, 2)) {
    ShowLabel(label, !title.empty());
    label->text = title;
    SetFontA(label);
  }
  // A reward is never taken away, whatever the mission data says.
  if (valueBonus < 0) {
    Log::Warning("run flow: a negative reward of kind " + std::to_string(indexBonus) +
                 " grants nothing");
    valueBonus = 0;
  }
  int amount = Grant(indexBonus, valueBonus);
  if (indexBonus < 0 || indexBonus > 4) return;
  if (Transform* icon = Part(panel, 0))
    if (auto* picture = icon->gameObject->GetComponent<Picture>())
      if (indexBonus < static_cast<int>(listIconBonus.size()))
        picture->sprite = listIconBonus[indexBonus];
  if (Label* label = PartLabel(panel, 1)) label->text = "x" + std::to_string(amount);
}

void Modules::RewardKeysSkis(std::string_view kind) {
  if (kind == "Skis") {
    totalSkis = std::min(totalSkis + Draw(numberSkisBonus), maxHoverboard);
    SaveSkis();
  } else if (kind == "Key") {
    totalKey += Draw(numberKeyBonus);
    SaveKey();
  }
}

void Modules::RewardDoubleCoins() {
  // Saved at once: left in memory, the second payment would be lost if the game closed first.
  totalCoin += coinPlayer;
  SaveCoin();
}

void Modules::RequestRewardedVideo(const std::string& kind) {
  itemBonusViewAds = kind;
  // The reward is the one this request asked for, whatever another page has asked since.
  Ads::ShowRewardedVideo([kind](bool completed, const std::string& advertiser) {
    Log::Info("Closed rewarded from: " + advertiser + " -> Completed " +
              (completed ? "True" : "False"));
    if (!completed) return;
    if (kind == "DoubleCoins")
      RewardDoubleCoins();
    else
      RewardKeysSkis(kind);
  });
}

void Modules::ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus) {
  GameObject* panel = panelTextEffectWinLose.Get();
  if (panel) panel->SetActive(true);
  Label* headline = PartLabel(panel, 0);
  if (headline && typeMessage == 1) {
    HeadlineColour(headline, kRed);
    headline->text = RunSeams::LanguageText("playYouLose");
  } else if (headline && typeMessage == 0) {
    HeadlineColour(headline, kGreen);
    headline->text = RunSeams::LanguageText("playYouWin");
  }
  SetFontA(headline);
  Label* title = PartLabel(panel, 1);
  Label* coins = PartLabel(panel, 2);
  bool paid = valueBonus >= 1 && !textTitle.empty();
  ShowLabel(title, paid);
  ShowLabel(coins, paid);
  if (paid) {
    if (title) title->text = textTitle;
    if (coins)
      coins->text = "+" + std::to_string(valueBonus) + " " + RunSeams::LanguageText("playCoins");
    SetFontA(title);
    SetFontA(coins);
    totalCoin += valueBonus;
    SaveCoin();
  }
  if (panel) PlayState(panel, "TextEffectWinLoseRun");
}

void Modules::ShowMessageBonusRoad(int typeMessage) {
  GameObject* panel = panelTextEffectBonus.Get();
  if (!panel) return;
  // A win or lose message on screen is not replaced.
  if (panel->activeSelf() && (oldTypeMessage == 0 || oldTypeMessage == 1)) return;
  panel->SetActive(true);
  Label* headline = PartLabel(panel, 0);
  Label* subLine = PartLabel(panel, 1);
  const char* top = nullptr;
  const char* down = nullptr;
  Color colour = kOrange;
  if (typeMessage == 2) {
    top = "playBonus", down = "playRoad";
  } else if (typeMessage == 0) {
    top = "playWinTop", down = "playWinDown", colour = kGreen;
  } else if (typeMessage == 1) {
    top = "playLoseTop", down = "playLoseDown", colour = kRed;
  }
  for (auto [label, name] : {std::pair{headline, top}, std::pair{subLine, down}}) {
    if (!label) continue;
    if (name) {
      label->text = RunSeams::LanguageText(name);
      label->gradientEndColor = colour;
    }
    SetFontA(label);
  }
  PlayState(panel, "TextEffectBonusRoadRun");
  oldTypeMessage = typeMessage;
}
