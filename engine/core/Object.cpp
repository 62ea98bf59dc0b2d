/*
 * Hands out registry slots and invalidates handles by raising a slot's generation. A reused slot
 * keeps the raised number, so handles to its former object stay empty.
 */
#include "engine/core/Object.h"

#include <vector>

namespace {
std::vector<uint32_t> generations;
std::vector<uint32_t> freeSlots;
int nextInstanceId = 1;
int liveCount = 0;
}  // namespace

Object::Object() : instanceId_(nextInstanceId++) {
  if (!freeSlots.empty()) {
    slot_ = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(generations.size());
    generations.push_back(1);
  }
  generation_ = generations[slot_];
  ++liveCount;
}

Object::~Object() {
  MarkDestroyed();
}

bool Object::IsDestroyed() const {
  return generations[slot_] != generation_;
}

void Object::MarkDestroyed() {
  // The destructor also comes here; without this check an object already marked would free its
  // slot twice.
  if (IsDestroyed()) return;
  ++generations[slot_];
  freeSlots.push_back(slot_);
  --liveCount;
}

bool ObjectRegistry::Alive(uint32_t slot, uint32_t generation) {
  return slot < generations.size() && generations[slot] == generation;
}

int ObjectRegistry::LiveCount() {
  return liveCount;
}
