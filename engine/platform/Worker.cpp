/*
 * Runs queued tasks one at a time on a single thread, with one mutex guarding the queue and both
 * flags that the loop shares with its callers.
 */
#include "engine/platform/Worker.h"

namespace engine {

Worker::Worker() : m_thread([this] { run(); }) {}

Worker::~Worker() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void Worker::post(std::function<void()> task) {
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void Worker::settle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_tasks.empty() && !m_running; });
}

void Worker::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
        // The wait ends with an empty queue only when stopping, so tasks queued before destruction
        // still run.
        if (m_tasks.empty()) return;
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        // Set before unlocking, so settle does not take an emptied queue for finished work.
        m_running = true;
        lock.unlock();
        task();
        task = nullptr; // what it holds is freed here too, not under the lock
        lock.lock();
        m_running = false;
        if (m_tasks.empty()) m_idle.notify_all();
    }
}

} // namespace engine
