/*
 * Links coroutines into chains that share one RoutineState. Awaiting a child gives it the parent's
 * state and a continuation, and control passes straight to it; at its end control returns to the
 * parent. A Wait hands the innermost coroutine to the scheduler.
 */
#include "engine/time/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/time/RoutineScheduler.h"

#include <exception>

namespace engine {

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    if (promise.continuation) return promise.continuation;
    // Reached only without a continuation, so the end of an awaited child does not finish the
    // whole routine.
    if (promise.state) promise.state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // The owner is a raw pointer, so it is used only while ownerLife still has its target.
    const Component* owner = state && state->ownerLife && state->ownerLife->target ? state->owner : nullptr;
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const NullReference&) {
        reportNullReference(owner, "routine", state ? state->name : std::string());
        what.clear();
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (!what.empty())
        Log::exception(fmt::format("routine of {} failed: {}", owner ? owner->name() : "?", what));
    if (state) state->stopped = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

Routine::ChildAwaiter::~ChildAwaiter() {
    // The child stays suspended at its end, so its frame is freed here. The awaiter lives in the
    // parent's frame, so destroying a waiting parent frees the child too.
    if (child) child.destroy();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& promise = child.promise();
    promise.state = parent.promise().state;
    promise.continuation = parent;
    return child;
}

void Wait::await_suspend(Routine::Handle routine) {
    RoutineState* state = routine.promise().state;
    state->scheduler->suspend(*state, routine, *this);
}

bool RoutineHandle::running() const {
    auto state = m_state.lock();
    return state && !state->finished && !state->stopped && state->ownerLife->target;
}

} // namespace engine
