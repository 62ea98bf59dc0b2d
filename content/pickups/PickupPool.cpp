#include "content/pickups/PickupPool.h"

#include "content/pickups/PickupObjects.h"
#include "content/sounds/GameSounds.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "track/HighItemsController.h"
#include "track/MagnetController.h"
#include "track/PlayParticle.h"

namespace {
// The power-ups that may come beside the trail, twice each (two may show at once).
constexpr TypeItems kTrailItems[] = {
    TypeItems::magnet,       TypeItems::sneaker,    TypeItems::xpoint,
    TypeItems::key,          TypeItems::mysteryBox, TypeItems::hoverboard,
    TypeItems::scoreBooster, TypeItems::jetpack,    TypeItems::hoverbike};

ParticleSystem* Sparks(GameObject& object, Color colour, int count, float speed, float size) {
  auto* p = object.AddComponent<ParticleSystem>();
  p->playOnAwake = false;
  p->duration = 0.1f;
  p->startLifetime = 0.45f;
  p->startSpeed = speed;
  p->startSize = size;
  p->startColor = colour;
  p->endColor = {1, 1, 1, 0};
  p->coneAngle = 180;
  p->rateOverTime = 0;
  p->bursts = {{0, count}};
  p->maxParticles = count;
  p->simulationSpace = ParticleSpace::World;
  p->Stop(false, true);  // it went live before it was told not to play at once
  return p;
}

GameObject* TakenEffect(Transform* parent, const char* name, Color colour, int count,
                        const char* sound) {
  GameObject* effect = GameObject::Create(name, parent);
  effect->AddComponent<PlayParticle>()->audioPlay = GameSounds::Get(sound);
  GameObject* burst = GameObject::Create("Burst", effect->transform);
  Sparks(*burst, colour, count, 6, 0.25f);
  GameObject* ring = GameObject::Create("Glow", effect->transform);
  Sparks(*ring, {1, 1, 0.85f, 0.9f}, 4, 1, 0.9f)->startLifetime = 0.25f;
  return effect;
}

void AddMagnet(GameObject& runner, const char* name, TypeMagnet type, float radius, float y) {
  GameObject* holder = GameObject::Create(name, runner.transform);
  holder->transform->localPosition = {0, y, 0};
  auto* magnet = holder->AddComponent<MagnetController>();
  magnet->typeMagnet = type;
  magnet->radiusMagnet = radius;
  // Quicker than a slow drift: the track runs at 30-60 units a second, and a coin that
  // crawls toward the runner would lag far behind the row it came from.
  magnet->speedMove = 0.8f;
  magnet->radiusEnd = 0.8f;
}
}  // namespace

GameObject* PickupPool::Build(float trailHeight) {
  GameObject* pool = GameObject::Create("PoolOthers");
  auto* trail = pool->AddComponent<HighItemsController>();
  trail->heighItems = trailHeight;
  for (int i = 0; i < kTrailCoins; ++i) {
    GameObject* coin = PickupObjects::Build(pool->transform, TypeItems::coin, true);
    coin->SetActive(false);
    trail->listCoins.push_back(coin);
  }
  for (int copy = 0; copy < 2; ++copy)
    for (TypeItems kind : kTrailItems) {
      GameObject* item = PickupObjects::Build(pool->transform, kind, true);
      item->SetActive(false);
      trail->listItems.push_back(item);
    }
  for (int i = 0; i < kAppearEffects; ++i) {
    GameObject* sparkle = GameObject::Create("CoinAppear", pool->transform);
    Sparks(*sparkle, {1, 0.92f, 0.4f, 1}, 8, 2.5f, 0.3f);
    trail->listParCoins.push_back(sparkle);
  }
  for (int i = 0; i < kCoinEffects; ++i)
    trail->listParEatCoins.push_back(
        TakenEffect(pool->transform, "EatCoinEffect", {1, 0.85f, 0.15f, 1}, 10, "EatCoin"));
  for (int i = 0; i < kItemEffects; ++i)
    trail->listParEatItems.push_back(
        TakenEffect(pool->transform, "EatItemEffect", {0.45f, 0.95f, 1, 1}, 16, "EatItem"));
  return pool;
}

void PickupPool::AddMagnets(GameObject& runner) {
  // The magnet power-up reaches the side lanes; shoes and board only what is passed over.
  AddMagnet(runner, "MagnetCoins", TypeMagnet::magnet, 14, 1);
  AddMagnet(runner, "MagnetSneaker", TypeMagnet::sneaker, 6, 0);
  AddMagnet(runner, "MagnetSkis", TypeMagnet::hoverboard, 6, 0);
}
