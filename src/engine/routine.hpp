#pragma once
// Timed routines: C++20 coroutines that wait game time between their steps.
//
//   Routine Larva::puppate() {
//       co_await wait(5.0f);
//       hatch();
//   }
//   start_routine(puppate());
//
// A routine is bound to the component that starts it and ends with that component. Parameters are
// copied into the routine, so pass values, not references to temporaries.

#include <coroutine>
#include <exception>
#include <utility>

namespace fm {

class Routine {
public:
    struct promise_type {
        // Seconds of game time asked for by the last co_await wait(...); 0 means the next frame.
        double wait_seconds = 0.0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_{};
};

// co_await wait(s): resume after s seconds of game time (at the first frame at or after it).
struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait_seconds = seconds < 0.0 ? 0.0 : seconds; }
    void await_resume() const noexcept {}
};

inline Wait wait(double seconds) { return Wait{seconds}; }
// co_await next_frame(): resume in the next frame.
inline Wait next_frame() { return Wait{0.0}; }

}  // namespace fm
