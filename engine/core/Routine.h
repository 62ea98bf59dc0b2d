#pragma once
// Routines: C++20 coroutines owned by a component and resumed from the frame loop.
//
//   Routine Blink() {
//     while (true) { co_await WaitForSeconds{0.5f}; Toggle(); }
//   }
//   StartRoutine(Blink());
//
// A routine waits for scaled seconds, unscaled seconds, the next frame, a condition, or another
// routine (co_await Child()). It survives deactivation of its owner and ends with its destruction.

#include <coroutine>
#include <functional>

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitFrame {};
// Resumes in the first routine phase where the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
};

using RoutineId = int;

class Routine {
 public:
  enum class Wait { None, Seconds, RealSeconds, Frame, Until, Child };

  struct promise_type {
    Wait wait = Wait::None;
    double until = 0;
    int frame = 0;
    std::function<bool()> condition;
    std::coroutine_handle<promise_type> child;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(WaitFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(Routine&& nested);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  // Hands the coroutine frame to the caller (the routine runner).
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

  // Resumes the routine (or its innermost nested routine) if its wait is over.
  // Returns true when the routine has finished.
  static bool Advance(Handle h);
  static void DestroyFrame(Handle h);

 private:
  Handle handle_ = nullptr;
};
