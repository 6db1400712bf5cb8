/*
 * Calls component methods at set times. schedule() puts timers in a heap, and run() pops those due
 * and calls their methods. The growing m_sequence lets run() tell timers scheduled during its own
 * pass from older ones.
 */
#include "engine/time/TimerQueue.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <algorithm>
#include <functional>

namespace engine {

void TimerQueue::schedule(Component& target, const MethodInfo& method, double when, float repeatRate) {
    m_heap.push_back({when, m_sequence++, &target, target.life(), &method, repeatRate, false});
    std::push_heap(m_heap.begin(), m_heap.end(), std::greater<>());
}

void TimerQueue::cancel(const Component& target) {
    for (Timer& t : m_heap) {
        // Only marked: the entry stays in place, which keeps the heap order, until run() pops it.
        if (t.target == &target) t.cancelled = true;
    }
}

void TimerQueue::cancel(const Component& target, const std::string& method) {
    for (Timer& t : m_heap) {
        if (t.target == &target && t.method->name == method) t.cancelled = true;
    }
}

bool TimerQueue::pending(const Component& target) const {
    return std::any_of(m_heap.begin(), m_heap.end(),
                       [&](const Timer& t) { return t.target == &target && live(t); });
}

bool TimerQueue::pending(const Component& target, const std::string& method) const {
    return std::any_of(m_heap.begin(), m_heap.end(), [&](const Timer& t) {
        return t.target == &target && t.method->name == method && live(t);
    });
}

void TimerQueue::run(double now) {
    // Timers scheduled while firing wait for a later frame, even with a delay of 0.
    long lastSequence = m_sequence;
    std::vector<Timer> later;
    while (!m_heap.empty() && m_heap.front().when <= now) {
        std::pop_heap(m_heap.begin(), m_heap.end(), std::greater<>());
        Timer timer = std::move(m_heap.back());
        m_heap.pop_back();
        if (!live(timer)) continue;
        if (timer.sequence >= lastSequence) {
            // Kept out of the heap until the loop ends; pushed back now, it would still be due and
            // be popped again without end.
            later.push_back(std::move(timer));
            continue;
        }
        // The repeat is queued before the call, so the method can cancel it, and counts from the
        // due time, so late frames add no drift. With when 1.0, repeatRate 0.5 and now 2.2, the
        // repeat is due at 1.5 but its new sequence holds it for the next run.
        if (timer.repeatRate > 0.0f) {
            schedule(*timer.target, *timer.method, timer.when + timer.repeatRate, timer.repeatRate);
        }
        guarded(
            timer.target, "timer", [&] { timer.method->call(*timer.target, std::monostate{}); },
            timer.method->name);
    }
    for (Timer& timer : later) {
        m_heap.push_back(std::move(timer));
        std::push_heap(m_heap.begin(), m_heap.end(), std::greater<>());
    }
}

} // namespace engine
