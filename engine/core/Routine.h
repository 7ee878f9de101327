#pragma once
// Timed routines as C++20 coroutines. A component's routine is an ordinary member function
// returning Routine that waits with co_await:
//
//   Routine LoadMain::Load() {
//     co_await wait::seconds(1);        // scaled time: slow motion stretches it, time scale 0 stops it
//     co_await wait::realSeconds(1);    // unscaled time
//     co_await wait::nextFrame();
//     co_await wait::until([&] { return op->isDone(); });
//     co_await OtherRoutine();          // runs the inner routine to its end
//   }
//
// Started with Component::startCoroutine, a routine runs at once up to its first wait; the
// world resumes it after the frame's update when its wait is over. It ends with its component
// or when the component's object is hidden, and it is never resumed after that; its locals
// are destroyed at the end of that frame (engine/core/AtEnd.h puts away what it showed).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct RoutineWait {
  enum class Kind { None, NextFrame, Scaled, Real, Until, Inner };
  Kind kind = Kind::None;
  double seconds = 0;
  std::function<bool()> pred;
  std::coroutine_handle<> inner;  // for Kind::Inner: the routine awaited
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // co_await inner-routine
  struct InnerAwaiter {
    Handle inner;
    bool await_ready() const noexcept { return !inner; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> outer) noexcept {
      outer.promise().wait = RoutineWait{RoutineWait::Kind::Inner, 0, {}, inner};
    }
    void await_resume() const noexcept {}
  };
  InnerAwaiter operator co_await() && { return InnerAwaiter{release()}; }

 private:
  Handle h_;
};

namespace wait {
struct Awaiter {
  RoutineWait w;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(w); }
  void await_resume() const noexcept {}
};
inline Awaiter nextFrame() { return Awaiter{RoutineWait{RoutineWait::Kind::NextFrame}}; }
inline Awaiter seconds(double s) { return Awaiter{RoutineWait{RoutineWait::Kind::Scaled, s}}; }
inline Awaiter realSeconds(double s) { return Awaiter{RoutineWait{RoutineWait::Kind::Real, s}}; }
inline Awaiter until(std::function<bool()> p) {
  return Awaiter{RoutineWait{RoutineWait::Kind::Until, 0, std::move(p)}};
}
}  // namespace wait

}  // namespace engine
