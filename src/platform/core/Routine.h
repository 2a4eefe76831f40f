#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace sr {

class AsyncOperation;
class RoutineScheduler;

// What a suspended timed sequence is waiting for.
struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, NextFrame, Until, EndOfFrame };
    Kind kind = Kind::None;
    double until = 0;                 // deadline in game or real seconds
    std::int64_t frame = 0;           // the frame it suspended in
    std::function<bool()> predicate;  // WaitUntil
};

// A timed sequence: a C++20 coroutine owned by a Behaviour and resumed by the
// engine between frames. Write it as a member returning Routine and start it
// with StartCoroutine(Name()). Created suspended; nothing runs until started.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// The handle StartCoroutine returns, for StopCoroutine. Empty when nothing
// was started.
struct Coroutine {
    std::uint64_t serial = 0;
    explicit operator bool() const { return serial != 0; }
};

namespace detail {
double SchedulerGameTime(const RoutineScheduler&);
double SchedulerRealTime(const RoutineScheduler&);
std::int64_t SchedulerFrame(const RoutineScheduler&);
}  // namespace detail

// Waits `seconds` of game time: stands still while timeScale is 0. Even a
// wait of 0 resumes on the next frame, never within the same one.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.wait = {RoutineWait::Kind::GameTime, detail::SchedulerGameTime(*p.scheduler) + seconds,
                  detail::SchedulerFrame(*p.scheduler), {}};
    }
    void await_resume() const noexcept {}
};

// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.wait = {RoutineWait::Kind::RealTime, detail::SchedulerRealTime(*p.scheduler) + seconds,
                  detail::SchedulerFrame(*p.scheduler), {}};
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after its Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.wait = {RoutineWait::Kind::NextFrame, 0, detail::SchedulerFrame(*p.scheduler), {}};
    }
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after drawing.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.wait = {RoutineWait::Kind::EndOfFrame, 0, detail::SchedulerFrame(*p.scheduler), {}};
    }
    void await_resume() const noexcept {}
};

// Checked once per frame after Update; resumes when the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.wait = {RoutineWait::Kind::Until, 0, detail::SchedulerFrame(*p.scheduler), predicate};
    }
    void await_resume() const noexcept {}
};

// `co_await operation` waits until a scene load is done.
struct AsyncOperationAwaiter {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
AsyncOperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> operation);

}  // namespace sr
