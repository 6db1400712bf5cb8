#pragma once
// One thread that runs posted tasks in order: where the simulated online services complete
// their futures and write their files, as a real client does off the caller's thread, and
// where the runtime reads scene files (so a frame that asks for a scene starts no thread).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class Worker {
public:
    Worker();
    // Runs the tasks already posted, then joins the thread.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void post(std::function<void()> task);
    // Blocks until every task posted so far has run.
    void settle();
    std::thread::id id() const { return m_thread.get_id(); }

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    bool m_running = false; // a task is under way
    std::deque<std::function<void()>> m_tasks;
    bool m_stopping = false;
    std::thread m_thread; // last: starts once the rest is made
};

} // namespace engine
