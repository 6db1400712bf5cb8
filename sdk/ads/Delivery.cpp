/*
 * Implements the ways a report gets from post() to its run: at once, on a test's release, or on a
 * worker thread that follows a clock. The queues are guarded by a mutex, which is let go while a
 * report runs, so a report may itself post. After stop() the queued deliveries drop what they hold
 * and ignore further posts.
 */
#include "sdk/ads/Delivery.h"

#include <latch>
#include <vector>

namespace sdk::ads {

void InlineDelivery::post(double, std::function<void()> report) {
    report();
}

// Manual -----------------------------------------------------------------------------------

void ManualDelivery::post(double, std::function<void()> report) {
    std::lock_guard lock(m_lock);
    if (!m_stopped) m_reports.push_back(std::move(report));
}

void ManualDelivery::stop() {
    std::lock_guard lock(m_lock);
    m_stopped = true;
    m_reports.clear();
}

std::size_t ManualDelivery::pending() const {
    std::lock_guard lock(m_lock);
    return m_reports.size();
}

bool ManualDelivery::releaseOne() {
    std::function<void()> report;
    {
        std::lock_guard lock(m_lock);
        if (m_reports.empty()) return false;
        report = std::move(m_reports.front());
        m_reports.pop_front();
    }
    report();
    return true;
}

void ManualDelivery::releaseAll() {
    // A report that posts another keeps the loop going, so a chain of posts must end.
    while (releaseOne()) {
    }
}

void ManualDelivery::releaseTogether() {
    std::deque<std::function<void()>> reports;
    {
        std::lock_guard lock(m_lock);
        reports.swap(m_reports);
    }
    // The threads refer to the latch and to reports, so the vector is declared last: it is
    // destroyed first, and its jthreads join while both still exist.
    std::latch start(std::ptrdiff_t(reports.size()));
    std::vector<std::jthread> threads;
    for (auto& report : reports) {
        threads.emplace_back([&start, &report] {
            start.arrive_and_wait();
            report();
        });
    }
}

// Clock ------------------------------------------------------------------------------------

ClockDelivery::ClockDelivery(bool freeRunning) : m_freeRunning(freeRunning), m_worker([this] { run(); }) {}

void ClockDelivery::post(double delay, std::function<void()> report) {
    std::lock_guard lock(m_lock);
    if (m_stopping) return;
    // The delay counts from the last advance: at 10.0 a delay of 0.5 is due at 10.5.
    m_reports.emplace(m_freeRunning ? 0.0 : m_now + delay, Report{m_posted++, std::move(report)});
    m_changed.notify_all();
}

void ClockDelivery::stop() {
    {
        std::lock_guard lock(m_lock);
        m_stopping = true;
        m_reports.clear();
        m_changed.notify_all();
    }
    // Joined without the lock, which the worker needs to see m_stopping. A second stop() finds
    // nothing to join.
    if (m_worker.joinable()) m_worker.join();
}

void ClockDelivery::advanceTo(double seconds) {
    std::unique_lock lock(m_lock);
    m_now = seconds;
    // With reports 0 to 2 posted, this becomes 3; one they post gets number 3 and waits for the
    // next advance.
    m_released = m_posted;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_stopping || (!dueLocked() && !m_running); });
}

void ClockDelivery::run() {
    std::unique_lock lock(m_lock);
    while (true) {
        m_changed.wait(lock, [this] { return m_stopping || dueLocked(); });
        if (m_stopping) return;
        auto first = m_reports.begin();
        std::function<void()> report = std::move(first->second.run);
        m_reports.erase(first);
        // Set before unlocking, so advanceTo does not take an empty queue for finished work while
        // the report still runs.
        m_running = true;
        lock.unlock();
        report();
        lock.lock();
        m_running = false;
        m_changed.notify_all();
    }
}

// Reports posted after the last advance come after those due at the same time, so the first
// report decides.
bool ClockDelivery::dueLocked() const {
    if (m_reports.empty()) return false;
    if (m_freeRunning) return true;
    auto& [due, report] = *m_reports.begin();
    return due <= m_now && report.number < m_released;
}

} // namespace sdk::ads
