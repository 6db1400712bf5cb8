#pragma once
// An HTTP HEAD request, sent on a worker thread so that the frame never waits for the
// network. Redirects are not followed and no body is read.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace engine {

enum class HttpResult {
    Pending,
    Success,             // an answer with a status below 400
    ConnectionError,     // no answer: refused, unreachable, timed out
    ProtocolError,       // an answer with a status of 400 or more
    DataProcessingError, // an answer that could not be read
};

class HttpHead {
public:
    // Starts the request at once; it gives up after timeoutSeconds.
    HttpHead(std::string url, float timeoutSeconds);
    // Stops a request still running (within a few milliseconds) and waits for its thread.
    ~HttpHead();
    HttpHead(const HttpHead&) = delete;
    HttpHead& operator=(const HttpHead&) = delete;

    bool done() const { return m_result.load(std::memory_order_acquire) != HttpResult::Pending; }
    HttpResult result() const { return m_result.load(std::memory_order_acquire); }
    // The answer's status; 0 before the request is done or without an answer.
    long status() const { return done() ? m_status : 0; }

private:
    void run(const std::string& url, float timeoutSeconds);

    std::atomic<HttpResult> m_result{HttpResult::Pending};
    std::atomic<bool> m_cancelled{false};
    long m_status = 0; // written before m_result is published
    std::thread m_worker;
};

const char* name(HttpResult result);

} // namespace engine
