/*
 * Runs posted jobs one after another on a single thread of its own. The mutex guards the queue and
 * the stop flag.
 */
#include "engine/scene/SceneReader.h"

namespace engine {

SceneReader::SceneReader() : m_thread([this] { run(); }) {}

SceneReader::~SceneReader() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void SceneReader::post(std::packaged_task<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void SceneReader::run() {
    for (;;) {
        std::packaged_task<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty()) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Called with the mutex released, so post() does not wait for a running job; an exception
        // goes into the job's future.
        job();
    }
}

} // namespace engine
