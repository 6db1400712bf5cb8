#pragma once
// Keeps the started routines of a runtime and resumes each when its wait is over.
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class RoutineScheduler;

struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf; // the innermost coroutine, resumed when the wait ends
    Component* owner = nullptr;
    std::shared_ptr<detail::Life> ownerLife;
    std::string name;

    WaitKind wait = WaitKind::NextFrame;
    double wakeTime = 0.0;
    long waitFrame = 0;     // the frame in which the wait began
    long waitFixedStep = 0; // the fixed step in which the wait began
    std::function<bool()> condition;

    bool running = false;
    bool finished = false;
    bool stopped = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : m_clock(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; an empty routine gives an empty handle.
    RoutineHandle start(Component& owner, Routine routine, std::string name = {});
    // Ends the routine: its remaining code never runs, but for the code up to its next wait
    // when it stops itself. An ended or empty handle does nothing.
    void stop(const RoutineHandle& handle);
    // Stops every routine of owner, or those started with name.
    void stopAll(const Component& owner);
    void stopNamed(const Component& owner, const std::string& name);

    // Called by the awaited Wait when a routine suspends.
    void suspend(RoutineState& state, std::coroutine_handle<> leaf, const Wait& wait);

    // Resume the routines whose wait is over: those waiting for a fixed step; those waiting
    // for seconds, real seconds, the next frame or a condition; those waiting for the end of
    // the frame. A routine whose owner is gone ends instead. Routines started during a run
    // wait for the next one.
    void runFixedStep();
    void runFrame();
    void runEndOfFrame();
    // Routines held, ended ones included until the next run.
    std::size_t size() const { return m_routines.size(); }

private:
    bool ready(RoutineState& state) const;
    void resume(RoutineState& state);
    void run(bool (*phase)(WaitKind));
    static void finish(RoutineState& state);

    const Clock& m_clock;
    std::vector<std::shared_ptr<RoutineState>> m_routines;
};

} // namespace engine
