#pragma once
// Routines: C++20 coroutines that wait and then continue, owned by a component.
//
//   Routine Puerta::abrir() {
//       co_await waitForSeconds(0.5f);
//       ...
//   }
//   startRoutine(abrir());
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;        // the started routine this coroutine runs in
        std::coroutine_handle<> continuation; // the routine awaiting this one, if any

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Awaiting a routine runs it as part of this one, at once, and continues when it ends.
    struct ChildAwaiter {
        Handle child;
        ~ChildAwaiter();
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return {std::exchange(m_handle, {})}; }

    // The coroutine, leaving this routine empty; the caller owns it.
    Handle release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

enum class WaitKind { Seconds, RealSeconds, NextFrame, FixedStep, EndOfFrame, Until, While };

// What a routine waits for; made by the functions below and awaited with co_await.
struct Wait {
    WaitKind kind;
    float seconds = 0.0f;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}
};

// Seconds of scaled time: stops while the time scale is 0. Resumes in the first later frame
// whose time reaches the end; 0 or less, the next frame.
inline Wait waitForSeconds(float seconds) {
    return {WaitKind::Seconds, seconds, {}};
}
// Unscaled seconds, going on at time scale 0; otherwise as waitForSeconds.
inline Wait waitForSecondsRealtime(float seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
// Resumes in the next frame, after its Update and timers.
inline Wait nextFrame() {
    return {WaitKind::NextFrame};
}
// Resumes at the first fixed step's routine pass after the wait began (after FixedUpdate,
// before the physics step); never while the time scale is 0.
inline Wait waitForFixedUpdate() {
    return {WaitKind::FixedStep};
}
// Resumes at the end of this frame, after drawing; from the end of a frame, at the next one's.
inline Wait waitForEndOfFrame() {
    return {WaitKind::EndOfFrame};
}
// Tested once a frame, from the next frame on: resumes when it holds.
inline Wait waitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0.0f, std::move(condition)};
}
// Tested as waitUntil: resumes when it no longer holds.
inline Wait waitWhile(std::function<bool()> condition) {
    return {WaitKind::While, 0.0f, std::move(condition)};
}

// A handle to a started routine; it reads as false once the routine has ended or stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : m_state(std::move(state)) {}
    // False for an empty handle, and once the routine has finished, been stopped or lost its owner.
    bool running() const;
    explicit operator bool() const { return running(); }
    // None once the routine is no longer held by its scheduler.
    std::shared_ptr<RoutineState> state() const { return m_state.lock(); }
    // Waits for the routine to end.
    Wait operator co_await() const {
        return waitUntil([handle = *this] { return !handle.running(); });
    }

private:
    std::weak_ptr<RoutineState> m_state;
};

} // namespace engine
