#pragma once
// Whether a future has its value, without waiting: what a routine tests once a frame while
// it waits on an SDK (one atomic read while the future is pending).
#include <chrono>
#include <future>

namespace sdk::online {

template <class T> bool ready(const std::shared_future<T>& future) {
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace sdk::online
