#pragma once
#include <exception>
#include <utility>
#include "platform/Coroutine.hpp"

namespace ft {

// A timed sequence: a coroutine owned by a component that waits in game time between steps.
//   Sequence Fade() { image->SetActive(true); co_await Seconds(1); image->SetActive(false); }
// Its waits are kept by the scheduler with the delayed calls, in one order of due time; it is
// dropped with its object, or when the object is deactivated.
class Sequence {
 public:
  struct promise_type {
    float waitSeconds = 0.0f;  // what the last co_await asked for
    Sequence get_return_object() {
      return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool Done() const { return !handle_ || handle_.done(); }
  float WaitSeconds() const { return handle_.promise().waitSeconds; }
  void Resume() { handle_.resume(); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// co_await Seconds(n): resume after n seconds of game time (0 resumes on the next frame).
struct Seconds {
  float seconds = 0.0f;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume on the next frame.
struct NextFrame : Seconds {
  NextFrame() : Seconds(0.0f) {}
};

}  // namespace ft
