/*
 * Runs coroutines that pause on waits. Awaiting a wait type records its condition in the promise,
 * and each Advance call tests that condition and resumes the routine once it holds. An awaited
 * routine becomes the child of the awaiting one, which advances it while waiting and owns its
 * frame, so destroying a routine destroys the chain below it.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = Wait::Seconds;
  until = static_cast<double>(Time::time) + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = Wait::RealSeconds;
  until = static_cast<double>(Time::unscaledTime) + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitFrame) {
  wait = Wait::Frame;
  frame = Time::frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = Wait::Until;
  condition = std::move(w.condition);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& nested) {
  child = nested.Release();
  wait = Wait::Child;
  // The nested routine runs at once up to its first wait, as a started routine does.
  if (child) child.resume();
  return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    DestroyFrame(handle_);
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  DestroyFrame(handle_);
}

void Routine::DestroyFrame(Handle h) {
  if (!h) return;
  DestroyFrame(h.promise().child);
  h.destroy();
}

bool Routine::Advance(Handle h) {
  if (h.done()) return true;
  promise_type& p = h.promise();
  bool ready = false;
  switch (p.wait) {
    case Wait::None:
      ready = true;
      break;
    case Wait::Seconds:
      ready = Time::time >= p.until;
      break;
    case Wait::RealSeconds:
      ready = Time::unscaledTime >= p.until;
      break;
    case Wait::Frame:
      // Strictly greater, so a second Advance in the same frame does not resume it.
      ready = Time::frameCount > p.frame;
      break;
    case Wait::Until:
      ready = !p.condition || p.condition();
      break;
    case Wait::Child:
      if (!p.child || Advance(p.child)) {
        // The finished child is freed before the parent resumes, and its pointer cleared so that
        // DestroyFrame cannot free it again.
        DestroyFrame(p.child);
        p.child = nullptr;
        ready = true;
      }
      break;
  }
  if (!ready) return false;
  // Cleared before resuming, because the resumed body records its next wait here and clearing
  // afterwards would erase it.
  p.wait = Wait::None;
  p.condition = nullptr;
  h.resume();
  return h.done();
}
