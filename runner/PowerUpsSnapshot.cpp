/*
 * Writes the power-up state as JSON: AddPowerUpsSnapshotSection registers WritePowerUps, which
 * reads the registry's flags, the shown timer panels and the runner. The flags decide which kinds
 * are listed as active, and a panel only adds its source and timing, so the two lists can differ.
 * Keys whose object is absent are left out, so a reader must test for them.
 */
#include "runner/PowerUpsSnapshot.h"

#include <algorithm>
#include <vector>

#include "engine/app/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "runner/HeroController.h"
#include "runner/PanelShowUseItem.h"
#include "state/Modules.h"

namespace {
// Returns a list of its own, unlike the one PanelShowUseItem::Find refills on each call, so it
// stays intact while the entries are built.
std::vector<PanelShowUseItem*> Panels() {
  std::vector<PanelShowUseItem*> panels;
  if (GameObject* container = Modules::containMesItems.Get())
    container->GetComponentsInChildren(panels);
  return panels;
}

// With no panel the source falls back to "track" and the timing keys are missing.
nlohmann::json Active(TypeItems kind, const PanelShowUseItem* panel) {
  nlohmann::json a = {{"kind", static_cast<int>(kind)},
                      {"name", TypeItemsName(kind)},
                      {"source", panel && panel->fromStock ? "stock" : "track"}};
  if (panel) {
    a["secondsLeft"] = panel->SecondsLeft();
    // The same test by which the panel's FixedUpdate stops counting and starts to close;
    // RemovePanel makes it true at once by setting runTimeCool to totalTime.
    a["closing"] = panel->runTimeCool >= panel->totalTime;
  }
  return a;
}

nlohmann::json PanelEntry(const PanelShowUseItem& panel) {
  // Column and row both come from numberSlot: slot 5 is odd, so right, and 5 / 2 gives row 2.
  nlohmann::json p = {{"kind", static_cast<int>(panel.codeItemNow)},
                      {"name", TypeItemsName(panel.codeItemNow)},
                      {"numberSlot", panel.numberSlot},
                      {"column", panel.numberSlot % 2 == 0 ? "left" : "right"},
                      {"row", panel.numberSlot / 2},
                      {"totalTime", panel.totalTime},
                      {"runTimeCool", panel.runTimeCool},
                      {"secondsLeft", panel.SecondsLeft()},
                      {"timeUseItem", {panel.timeUseItem.x, panel.timeUseItem.y}},
                      {"fromStock", panel.fromStock}};
  if (const Picture* bar = panel.imgProgressBar.Get()) p["fill"] = bar->fillAmount;
  if (const auto* rect = panel.GetComponent<RectTransform>()) {
    // The two heights differ while the panel is still dropping, on entering or after a panel below
    // it went.
    p["y"] = rect->anchoredPosition.y;
    p["restY"] = panel.RestY();
  }
  if (GameObject* icon = Modules::GetChildGameObject(panel.gameObject, "Icon"))
    if (const auto* picture = icon->GetComponent<Picture>(); picture && picture->sprite)
      p["icon"] = picture->sprite->name;
  if (GameObject* number = Modules::GetChildGameObject(panel.gameObject, "Number"))
    if (const auto* label = number->GetComponent<Label>()) p["number"] = label->text;
  return p;
}

void WritePowerUps(nlohmann::json& s) {
  struct Timed {
    TypeItems kind;
    bool active;
  };
  // The kinds that stay on for a while; the trampoline and balloon have no panel.
  const Timed timed[] = {{TypeItems::hoverboard, Modules::useSkis},
                         {TypeItems::sneaker, Modules::usePower},
                         {TypeItems::magnet, Modules::useMagnet},
                         {TypeItems::jetpack, Modules::useRocket},
                         {TypeItems::trampoline, Modules::useJumper},
                         {TypeItems::xpoint, Modules::useXPoint},
                         {TypeItems::hoverbike, Modules::useCable},
                         {TypeItems::balloon, Modules::statusGame == StatusGame::flyScene}};
  nlohmann::json active = nlohmann::json::array();
  // When the run goes over, panels are removed while the flags stay set, so Find may return
  // nullptr here.
  for (const Timed& t : timed)
    if (t.active) active.push_back(Active(t.kind, PanelShowUseItem::Find(t.kind)));
  // The balloon has no panel; its time is known once it is up at its height.
  HeroController* flier = HeroController::Main();
  // Runs after the list is built because Active finds no time without a panel. The clamp keeps a
  // last step past the end, say 10.02 of 10 seconds, at 0.
  for (nlohmann::json& a : active)
    if (a["kind"] == static_cast<int>(TypeItems::balloon) && flier && flier->isFlying)
      a["secondsLeft"] = std::max(flier->timeFlying - flier->runTimeFlying, 0.0f);
  s["active"] = std::move(active);
  nlohmann::json panels = nlohmann::json::array();
  for (const PanelShowUseItem* panel : Panels()) panels.push_back(PanelEntry(*panel));
  s["panels"] = std::move(panels);
  s["xPointPlayer"] = Modules::xPointPlayer;
  // The share the running multiplier added: from 3 it is 3 and xPointPlayer becomes 6.
  // RemoveXPointItem subtracts it without clearing it, so it counts only while xpoint is active.
  s["numberXpoint"] = Modules::numberXpoint;
  s["speedAddMoreUse"] = Modules::speedAddMoreUse;
  if (const Label* label = Modules::textXPointPlay.Get()) s["textXPointPlay"] = label->text;
  if (const Label* label = Modules::textCoinPlay.Get()) s["textCoinPlay"] = label->text;
  GameObject* runner = Modules::mainCharacter.Get();
  nlohmann::json models = nlohmann::json::object();
  for (const char* name : {"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Cable"})
    if (GameObject* model = Modules::GetChildGameObject(runner, name))
      models[name] = {{"shown", model->activeInHierarchy()},
                      {"bone", model->transform->parent()->gameObject->name}};
  s["models"] = std::move(models);
  HeroController* hero = runner ? runner->GetComponent<HeroController>() : nullptr;
  // Everything above is written without a runner too; the keys below need its HeroController.
  if (!hero) return;
  // Written as the enum's number, runNormal being 2, so reordering TypeAniRun would change what
  // readers see.
  s["typeAniRun"] = static_cast<int>(hero->typeAniRun);
  s["mesAniRunNow"] = static_cast<int>(hero->mesAniRunNow);
  if (GameObject* balloon = hero->myHotAirBalloon.Get()) {
    Vector3 p = balloon->transform->position();
    s["balloonPosition"] = {p.x, p.y, p.z};
    s["balloonShown"] = balloon->activeInHierarchy();
  }
  s["balloon"] = {{"present", static_cast<bool>(hero->myHotAirBalloon)},
                  {"mesFlyBalloon", hero->mesFlyBalloon},
                  {"isFlying", hero->isFlying},
                  {"runTimeFlying", hero->runTimeFlying}};
}
}  // namespace

void AddPowerUpsSnapshotSection() {
  StateSnapshot::AddSection("powerUps", WritePowerUps);
}
