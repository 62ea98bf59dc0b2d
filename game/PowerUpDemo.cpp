#include "game/PowerUpDemo.h"

#include <algorithm>

#include "content/pickups/PickupObjects.h"
#include "engine/app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/Boot.h"
#include "pages/PageMainGame.h"
#include "runner/ClearWay.h"
#include "runner/HeroController.h"
#include "state/Modules.h"

namespace {
constexpr float kMenuWait = 1, kFirst = 2, kEach = 6, kSparksEvery = 0.4f;
constexpr TypeItems kOrder[] = {TypeItems::sneaker,    TypeItems::magnet,  TypeItems::xpoint,
                                TypeItems::hoverboard, TypeItems::jetpack, TypeItems::hoverbike,
                                TypeItems::trampoline, TypeItems::balloon};

class PowerUpTour : public Component {
 public:
  void Update() override {
    HeroController* hero = HeroController::Main();
    if (!hero) return;
    if (Modules::statusGame == StatusGame::menu) {
      // A returning player's run, started as a tap would start it: the guide would cover the view.
      if (PageMainGame* page = PageMainGame::Current(); page && Time::time > kMenuWait) {
        Modules::gameGuide = "NO";
        // Boards in stock: one carried on the back, one to ride (earlier tours rode them away).
        Modules::totalSkis = std::max(Modules::totalSkis, 2);
        page->ButtonTapToPlayClick();
      }
      return;
    }
    if (startedAt_ < 0) startedAt_ = Time::time;
    // Nothing in the way and a slow road: the tour is about the items, not the barriers. A
    // trampoline that was used stays in sight under the launch.
    if (!Modules::useJumper) ClearWayAround(hero->transform->position(), 80, true);
    Modules::speedGame = 0.05f;
    if (Modules::CanOfferSaveMe()) {
      Modules::totalKey = 1000;
      Modules::HandleReborn();
    }
    float since = Time::time - startedAt_ - kFirst;
    // The board's wall-ride sparks, one side then the other, while it is ridden on the ground.
    if (Modules::useSkis && !Modules::useRocket && Time::time >= nextSparks_) {
      hero->PlayBoardSparks(sparksLeft_);
      sparksLeft_ = !sparksLeft_;
      nextSparks_ = Time::time + kSparksEvery;
    }
    if (since < 0 || next_ >= std::size(kOrder) || since < kEach * static_cast<float>(next_))
      return;
    TypeItems kind = kOrder[next_];
    bool pickup = kind == TypeItems::balloon || kind == TypeItems::trampoline;
    // A pickup lies on the ground: it waits until the runner is back down from the flight before.
    bool aloft = Modules::useRocket || Modules::useCable || Modules::useJumper ||
                 !hero->doneJumpHero || hero->checkFalling;
    if (pickup && aloft) return;
    ++next_;
    if (kind == TypeItems::hoverboard) {
      hero->UseSkis();
      return;
    }
    for (auto& item : {&Modules::timeUsePower, &Modules::timeUseMagnet, &Modules::timeUseXPoint,
                       &Modules::timeUseRocket, &Modules::timeUseCable})
      *item = {12, 12};
    if (pickup) {
      // A pickup just ahead, taken as on the track: the balloon is carried away, the trampoline
      // stays under the launch.
      GameObject* object = PickupObjects::Build(nullptr, kind, false);
      object->transform->SetPosition(hero->transform->position() +
                                     Vector3{0, PickupObjects::GroundHeight(kind), 0.3f});
      return;
    }
    hero->RunFunctionItem(kind, hero->transform->position().x, false);
  }

 private:
  float startedAt_ = -1, nextSparks_ = 0;
  size_t next_ = 0;
  bool sparksLeft_ = true;
};
}  // namespace

bool BootPowerUpDemo(World& world, std::string& error) {
  CommandLine options;
  if (!BootGame(world, options, error)) return false;
  GameObject* tour = GameObject::Create("PowerUpTour");
  tour->AddComponent<PowerUpTour>();
  DontDestroyOnLoad(tour);
  return true;
}
