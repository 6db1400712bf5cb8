/*
 * Swaps the posted list out under the lock and runs it unlocked, so a running item may itself post
 * without deadlock.
 */
#include "Ads/MainThreadTasks.h"

void MainThreadTasks::post(Task task) {
    std::lock_guard lock(m_lock);
    m_pending.push_back(std::move(task));
}

std::size_t MainThreadTasks::drain(const engine::Object* owner) {
    {
        std::lock_guard lock(m_lock);
        m_taken.swap(m_pending);
    }
    for (Task& task : m_taken)
        engine::guarded(owner, "SDK completion", task);
    std::size_t ran = m_taken.size();
    m_taken.clear();
    return ran;
}
