// Stepwise tasks: C++20 coroutines owned by a component.
//
//   Task Press(ObjectRef b) { ...; co_await wait(0.2f); ...; }
//   startTask(Press(b));
//
// `wait(s)` resumes after s scaled game-clock seconds (a time scale of 0 holds it); `nextFrame()`
// resumes in the next frame; `until(pred)` resumes in the first frame pred() is true. A task ends
// with its component (destroyed, or its scene replaced); it is never resumed after that.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>

namespace wf {

// A coroutine a component runs step by step; move-only, and it owns its frame.
class Task {
 public:
  struct promise_type {
    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    // What the task waits for; read by the scheduler.
    enum class Kind { Start, Seconds, Frame, Until } kind = Kind::Start;
    double seconds = 0;
    std::function<bool()> until;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Task& operator=(Task&& o) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  bool done() const { return !h_ || h_.done(); }
  Handle release() { auto h = h_; h_ = {}; return h; }

 private:
  Handle h_{};
};

// What `co_await wait(s)`, `nextFrame()` and `until(pred)` hand the scheduler.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept {
    h.promise().kind = Task::promise_type::Kind::Seconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept {
    h.promise().kind = Task::promise_type::Kind::Frame;
  }
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> pred;
  bool await_ready() const { return pred(); }
  void await_suspend(Task::Handle h) {
    h.promise().kind = Task::promise_type::Kind::Until;
    h.promise().until = std::move(pred);
  }
  void await_resume() const noexcept {}
};
// Resumes the task after `seconds` of scaled game time.
inline WaitSeconds wait(double seconds) { return {seconds}; }
// Resumes the task in the next frame.
inline WaitFrame nextFrame() { return {}; }
// Takes a named predicate only: GCC 12 destroys a closure that is a temporary of a co_await
// expression twice when the task is dropped while it waits there (a scene replaced under a
// loading screen), freeing what the closure captured. Write
//   auto loaded = [load] { return load->isDone(); };
//   co_await until(loaded);
template <class F>
WaitUntil until(F& pred) {
  return {std::function<bool()>(pred)};
}
template <class F>
  requires(!std::is_lvalue_reference_v<F>)
void until(F&& pred) = delete;

}  // namespace wf
