/*
 * Describes the current main page as JSON for the state snapshot: which page, dialogs and buttons
 * are showing, what the labels say, and the guide and swipe values. The section is registered once
 * by name, and its writer looks the page up afresh on each call, so no pointer to a page is kept
 * between snapshots. The small helpers turn references that may be empty into false, null or an
 * empty list, which lets a half-built page be written too.
 */
#include "game/MainPageSnapshot.h"

#include <string>

#include "engine/app/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "pages/ButtonItemBuy.h"
#include "pages/PageMainGame.h"
#include "state/Modules.h"

namespace {
// False for an object that is gone, and also for one that is active itself but sits under an
// inactive parent.
bool Shown(const Ref<GameObject>& object) {
  GameObject* o = object.Get();
  return o && o->activeInHierarchy();
}

// A missing label gives JSON null, which a reader can tell from the empty string of a label that
// exists but has no text.
nlohmann::json Text(const Ref<Label>& label) {
  Label* l = label.Get();
  return l ? nlohmann::json(l->text) : nlohmann::json();
}

// The panel, the child or its Label may each be missing, and all three cases give null. Whether
// the panel is active is not checked.
nlohmann::json TextOf(const Ref<GameObject>& panel, const char* child) {
  GameObject* p = panel.Get();
  GameObject* o = p ? Modules::GetChildGameObject(p, child) : nullptr;
  Label* label = o ? o->GetComponent<Label>() : nullptr;
  return label ? nlohmann::json(label->text) : nlohmann::json();
}

nlohmann::json ItemButtons(const PageMainGame& page) {
  nlohmann::json buttons = nlohmann::json::array();
  GameObject* holder = page.containButtonBuy.Get();
  if (!holder) return buttons;
  for (Transform* child : holder->transform->children()) {
    auto* buy = child->gameObject->GetComponent<ButtonItemBuy>();
    // Skips children that are not buy buttons, and destroyed ones that are still in the holder's
    // list.
    if (!buy || child->gameObject->IsDestroyed()) continue;
    GameObject* lock = Modules::GetChildGameObject(child->gameObject, "IconLock");
    auto* shade = lock ? lock->GetComponent<Picture>() : nullptr;
    GameObject* number = Modules::GetChildGameObject(child->gameObject, "Number");
    auto* label = number ? number->GetComponent<Label>() : nullptr;
    auto* rect = child->gameObject->GetComponent<RectTransform>();
    nlohmann::json button;
    button["codeItem"] = buy->codeItem;
    // The height is the anchored y position, or 0 without a RectTransform. A button counts as
    // locked only if its IconLock has an enabled Picture, so one without that icon is reported as
    // unlocked.
    button["height"] = rect ? rect->anchoredPosition.y : 0.0f;
    button["number"] = label ? label->text : std::string();
    button["locked"] = shade && shade->enabled();
    buttons.push_back(std::move(button));
  }
  return buttons;
}

// The first active container in table order wins: with both main and shop active the answer is
// "main". With none active it is an empty string.
std::string ShownPage(const PageMainGame& page) {
  const struct {
    const char* name;
    const Ref<GameObject>& container;
  } pages[] = {{"main", page.containMainGame},           {"hero", page.containHeroConstruct},
               {"achievement", page.containAchievement}, {"shop", page.containShopItem},
               {"highScore", page.containHighScore},     {"openBox", page.containOpenBox}};
  for (const auto& p : pages)
    if (Shown(p.container)) return p.name;
  return "";
}
}  // namespace

void WriteMainPageSection(nlohmann::json& s) {
  PageMainGame* page = PageMainGame::Current();
  // Written before the early return, so without a page "present" is the only key this function
  // sets. Readers must check it before they look for the others.
  s["present"] = page != nullptr;
  if (!page) return;
  s["page"] = ShownPage(*page);
  s["menuShown"] = Shown(page->containUIMenu);
  s["hudShown"] = Shown(page->containUIPlay);
  nlohmann::json open = nlohmann::json::array();
  for (const Ref<GameObject>& dialog : page->dialogs)
    if (Shown(dialog)) open.push_back(dialog->name);
  s["dialogsOpen"] = std::move(open);
  s["startAnimation"] = page->mesAniStart;
  s["resetAt"] = PageMainGame::resetAt;
  s["startedAt"] = PageMainGame::startedAt;
  s["timeScale"] = Time::timeScale;
  s["menu"] = {{"textTotalSkis", Text(page->textTotalSkis)},
               {"textTotalKeys", Text(page->textTotalKeys)}};
  nlohmann::json buttons = nlohmann::json::array();
  // Tests the button's own active flag, unlike Shown, so names can be listed here even while
  // menuShown is false.
  for (const Ref<Button>& button : page->menuButtons)
    if (button && button->gameObject->activeSelf()) buttons.push_back(button->gameObject->name);
  s["menuButtonsShown"] = std::move(buttons);
  s["hud"] = {{"textCoinPlay", Text(page->textCoinPlay)},
              {"textScorePlay", Text(page->textScorePlay)},
              {"textXPointPlay", Text(page->textXPointPlay)},
              {"textHighScore", Text(page->textHighScore)},
              {"pauseEnabled", page->buttonPause && page->buttonPause->interactable},
              {"scoreToBeatShown", Shown(page->panelHighScoreNow)},
              {"missionsShown", Shown(page->panelMissions)},
              {"challengeShown", Shown(page->panelChallenge)},
              {"itemButtons", ItemButtons(*page)}};
  // The text is read whether or not the panel is showing, so a reader should check "shown" before
  // taking it as visible.
  s["guide"] = {{"shown", Shown(page->panelGameGuide)},
                {"text", TextOf(page->panelGameGuide, "TextGuide")},
                {"gameGuide", Modules::gameGuide},
                {"stepGuide", Modules::stepGuide}};
  s["swipe"] = {{"minSwipeDistX", page->minSwipeDistX},
                {"minSwipeDistY", page->minSwipeDistY},
                {"firstSwipe", page->firstSwipe},
                {"oldSwipe", page->oldSwipe}};
}

void AddMainPageSnapshotSection() {
  StateSnapshot::AddSection("mainPage", WriteMainPageSection);
}
