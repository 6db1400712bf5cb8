/*
 * Runs coroutines cooperatively. Starting one takes over its handle, lists its state and runs it
 * at once up to its first wait, which reports back through suspend with the coroutine to continue
 * and what it waits for. The three run functions then each resume the routines whose wait belongs
 * to their phase and is over. A state without a root is dead, and run drops it from the list at
 * the end of its pass.
 */
#include "engine/time/RoutineScheduler.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : m_routines)
        finish(*state);
}

// Clearing root marks the state for removal and makes a second call harmless. A routine that had
// not finished counts as stopped.
void RoutineScheduler::finish(RoutineState& state) {
    if (state.root) state.root.destroy();
    state.root = {};
    state.leaf = {};
    state.stopped = state.stopped || !state.finished;
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine, std::string name) {
    Routine::Handle root = routine.release();
    if (!root) return {};
    auto state = std::make_shared<RoutineState>();
    state->scheduler = this;
    state->root = root;
    state->leaf = root;
    state->owner = &owner;
    state->ownerLife = owner.life();
    state->name = std::move(name);
    root.promise().state = state.get();
    m_routines.push_back(state);
    resume(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::suspend(RoutineState& state, std::coroutine_handle<> leaf, const Wait& wait) {
    state.leaf = leaf;
    state.wait = wait.kind;
    // The clock is stamped here so ready can tell a later frame or fixed step from this one. A
    // wait of 0.5 s begun at time 2.0 wakes at 2.5.
    state.waitFrame = m_clock.frameCount;
    state.waitFixedStep = m_clock.fixedStepCount;
    state.condition = wait.condition;
    if (wait.kind == WaitKind::Seconds) state.wakeTime = m_clock.time + wait.seconds;
    if (wait.kind == WaitKind::RealSeconds) state.wakeTime = m_clock.unscaledTime + wait.seconds;
}

void RoutineScheduler::resume(RoutineState& state) {
    // While this is set, stop only marks the state: destroying a coroutine that is executing is
    // undefined. The frame is destroyed below, once control is back.
    state.running = true;
    state.leaf.resume();
    state.running = false;
    if (state.finished || state.stopped) finish(state);
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    auto state = handle.state();
    if (!state || state->finished || state->stopped) return;
    state->stopped = true;
    if (!state->running) finish(*state);
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (auto& state : m_routines) {
        // The address alone is not enough, as a new component may occupy the memory of a destroyed
        // owner.
        if (state->owner == &owner && state->ownerLife->target) stop(RoutineHandle(state));
    }
}

void RoutineScheduler::stopNamed(const Component& owner, const std::string& name) {
    for (auto& state : m_routines) {
        if (state->owner == &owner && state->name == name && state->ownerLife->target)
            stop(RoutineHandle(state));
    }
}

bool RoutineScheduler::ready(RoutineState& state) const {
    // Even a wait of 0 seconds lasts until the next frame.
    bool laterFrame = m_clock.frameCount > state.waitFrame;
    switch (state.wait) {
    case WaitKind::Seconds:
        return laterFrame && m_clock.time >= state.wakeTime;
    case WaitKind::RealSeconds:
        return laterFrame && m_clock.unscaledTime >= state.wakeTime;
    case WaitKind::NextFrame:
        return laterFrame;
    case WaitKind::FixedStep:
        return m_clock.fixedStepCount > state.waitFixedStep;
    case WaitKind::EndOfFrame:
        return true;
    case WaitKind::Until:
        return laterFrame && state.condition();
    case WaitKind::While:
        return laterFrame && !state.condition();
    }
    return false;
}

void RoutineScheduler::run(bool (*phase)(WaitKind)) {
    // Routines started while this runs have waited in this frame already and are not ready.
    for (std::size_t i = 0, n = m_routines.size(); i < n; ++i) {
        // Resuming may start routines and so grow the vector; this refers to the shared state,
        // which does not move.
        RoutineState& state = *m_routines[i];
        if (!state.root) continue;
        if (!state.ownerLife->target) {
            finish(state);
            continue;
        }
        if (!state.running && phase(state.wait) && ready(state)) resume(state);
    }
    std::erase_if(m_routines, [](const auto& state) { return !state->root; });
}

void RoutineScheduler::runFixedStep() {
    run([](WaitKind kind) { return kind == WaitKind::FixedStep; });
}

void RoutineScheduler::runFrame() {
    run([](WaitKind kind) { return kind != WaitKind::FixedStep && kind != WaitKind::EndOfFrame; });
}

void RoutineScheduler::runEndOfFrame() {
    run([](WaitKind kind) { return kind == WaitKind::EndOfFrame; });
}

} // namespace engine
