/*
 * Keeps one entry per stepped body and computes the shift from its current placement to where it
 * is drawn. Entries are matched by address, so Forget must run before a body is freed, or a later
 * Transform there could match.
 */
#include "engine/core/RenderPoses.h"

#include <algorithm>

#include "engine/core/Transform.h"

void RenderPoses::Stepped(const Transform& body, Vector3 previous, Vector3 current) {
  for (Entry& e : entries_)
    if (e.body == &body) {
      e.previous = previous;
      e.current = current;
      return;
    }
  entries_.push_back({&body, previous, current});
}

void RenderPoses::Forget(const Transform& body) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const Entry& e) { return e.body == &body; }),
                 entries_.end());
}

Vector3 RenderPoses::DrawOffset(const Transform& t) {
  if (entries_.empty()) return {};
  for (const Transform* at = &t; at; at = at->parent())
    for (const Entry& e : entries_) {
      if (e.body != at) continue;
      if (at->position() != e.current) return {};  // moved by script since the step
      // From 0 to 10 with stepFraction 0.25, this gives 2.5 - 10 = -7.5.
      return Vector3::Lerp(e.previous, e.current, stepFraction) - e.current;
    }
  return {};
}

void RenderPoses::Clear() {
  entries_.clear();
  stepFraction = 1;
}
