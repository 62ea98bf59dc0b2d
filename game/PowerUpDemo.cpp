#include "game/PowerUpDemo.h"

#include "engine/app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/Boot.h"
#include "runner/ClearWay.h"
#include "runner/HeroController.h"
#include "runner/PickupDispatch.h"
#include "state/Modules.h"

namespace {
constexpr float kFirst = 2, kEach = 6;
constexpr TypeItems kOrder[] = {TypeItems::sneaker,    TypeItems::magnet,  TypeItems::xpoint,
                                TypeItems::hoverboard, TypeItems::jetpack, TypeItems::hoverbike,
                                TypeItems::trampoline, TypeItems::balloon};

class PowerUpTour : public Component {
 public:
  void Update() override {
    HeroController* hero = HeroController::Main();
    if (!hero || Modules::statusGame == StatusGame::menu) return;
    if (startedAt_ < 0) startedAt_ = Time::time;
    // Nothing in the way and a slow road: the tour is about the items, not the barriers.
    ClearWayAround(hero->transform->position(), 80, true);
    Modules::speedGame = 0.05f;
    if (Modules::CanOfferSaveMe()) {
      Modules::totalKey = 1000;
      Modules::HandleReborn();
    }
    float since = Time::time - startedAt_ - kFirst;
    if (since < 0 || next_ >= std::size(kOrder) || since < kEach * static_cast<float>(next_))
      return;
    TypeItems kind = kOrder[next_++];
    if (kind == TypeItems::hoverboard) {
      hero->UseSkis();
      return;
    }
    for (auto& item : {&Modules::timeUsePower, &Modules::timeUseMagnet, &Modules::timeUseXPoint,
                       &Modules::timeUseRocket, &Modules::timeUseCable})
      *item = {12, 12};
    if (kind == TypeItems::balloon) {
      // As touching a balloon pickup: the balloon is made where the runner stands.
      GameObject* spot = GameObject::Create("BalloonSpot");
      spot->transform->SetPosition(hero->transform->position());
      if (PickupDispatch::makeCarriedBalloon)
        if (GameObject* balloon = PickupDispatch::makeCarriedBalloon(*spot)) {
          balloon->transform->SetParent(hero->transform);
          hero->myHotAirBalloon = balloon;
        }
      Destroy(spot);
    }
    hero->RunFunctionItem(kind, hero->transform->position().x, false);
  }

 private:
  float startedAt_ = -1;
  size_t next_ = 0;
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
