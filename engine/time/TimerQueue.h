#pragma once
// Timers by method name: invoke("despertar", 40) calls the component's method named in
// its reflect after 40 s of scaled time. They fire while the object is inactive or the
// component disabled; the component's destruction cancels them.
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
struct MethodInfo;

class TimerQueue {
public:
    // Calls method on target at scaled time when, then every repeatRate seconds (0: once).
    // Several timers may share a target and a method.
    void schedule(Component& target, const MethodInfo& method, double when, float repeatRate);
    // Cancels every timer of target, or only those calling method; a repeating one stops too.
    void cancel(const Component& target);
    void cancel(const Component& target, const std::string& method);
    // True while a timer of target (calling method) is due to fire: not cancelled, target alive.
    bool pending(const Component& target) const;
    bool pending(const Component& target, const std::string& method) const;
    // Fires every timer due at or before now, in order of time and then of scheduling. A timer
    // scheduled while they fire waits for a later run, even when already due.
    void run(double now);
    // Timers held, cancelled and dead ones included until their time comes.
    std::size_t size() const { return m_heap.size(); }

private:
    struct Timer {
        double when;
        long sequence;
        Component* target;
        std::shared_ptr<detail::Life> life;
        const MethodInfo* method;
        float repeatRate; // 0: once
        bool cancelled;
        bool operator>(const Timer& other) const {
            return when != other.when ? when > other.when : sequence > other.sequence;
        }
    };
    bool live(const Timer& timer) const { return !timer.cancelled && timer.life->target; }

    std::vector<Timer> m_heap;
    long m_sequence = 0;
};

} // namespace engine
