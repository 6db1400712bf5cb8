#pragma once
// The ads manager's work list: the SDK's threads post work items, the main thread runs
// them once a frame. The list's lock guards posting and taking only; items never run under it.
#include "engine/core/Object.h"

#include <functional>
#include <mutex>
#include <vector>

class MainThreadTasks {
public:
    using Task = std::function<void()>;

    // From any thread.
    void post(Task task);
    // Main thread: runs the items posted before the call, in posting order; an item posted
    // while they run waits for the next call. An item that uses a reference that is none is
    // logged as owner's fault and the others still run. Returns how many ran.
    std::size_t drain(const engine::Object* owner = nullptr);

private:
    std::mutex m_lock;
    std::vector<Task> m_pending;
    std::vector<Task> m_taken; // kept between drains, so a drain does not allocate
};
