#pragma once
// The runtime's thread for reading scene files, started with the runtime: a load asked for in
// a frame only queues its read, so the frame starts no thread.
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace engine {

class SceneReader {
public:
    SceneReader();
    // Runs the jobs still queued, then stops the thread.
    ~SceneReader();
    SceneReader(const SceneReader&) = delete;
    SceneReader& operator=(const SceneReader&) = delete;

    // Runs the job on the reader's thread, after the jobs posted before it.
    void post(std::packaged_task<void()> job);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::packaged_task<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread; // last: it starts once the queue is there
};

} // namespace engine
