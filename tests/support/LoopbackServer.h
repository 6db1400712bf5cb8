#pragma once
// A small HTTP server on 127.0.0.1 for the connectivity tests: each path answers with a
// scripted status, body and delay; it can be pulled down and brought back on its port.
// A delayed answer waits at most its delay, and no longer than the server stays up.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace testing_support {

class LoopbackServer {
public:
    struct Answer {
        int status = 204;
        std::string body;
        double delaySeconds = 0.0;
    };

    LoopbackServer() { start(); }
    ~LoopbackServer() { stop(); }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    void answer(const std::string& path, Answer answer) {
        std::lock_guard lock(m_mutex);
        m_answers[path] = std::move(answer);
    }
    int requests(const std::string& path) const {
        std::lock_guard lock(m_mutex);
        auto it = m_requests.find(path);
        return it == m_requests.end() ? 0 : it->second;
    }

    // Comes up on its first port again (any free one the first time).
    void start() {
        if (m_server) return;
        {
            std::lock_guard lock(m_mutex);
            m_up = true;
        }
        m_server = std::make_unique<httplib::Server>();
        m_server->Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            serve(request, response);
        });
        if (m_port == 0) {
            m_port = m_server->bind_to_any_port("127.0.0.1");
        } else if (!m_server->bind_to_port("127.0.0.1", m_port)) {
            throw std::runtime_error("the loopback server cannot come back on its port");
        }
        m_thread = std::thread([server = m_server.get()] { server->listen_after_bind(); });
        // A stop before the accept loop runs would not reach it.
        for (int i = 0; i < 2000 && !m_server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Refuses connections from now on; answers being delayed are cut short.
    void stop() {
        if (!m_server) return;
        {
            std::lock_guard lock(m_mutex);
            m_up = false;
        }
        m_wake.notify_all();
        m_server->stop();
        m_thread.join();
        m_server.reset();
    }

private:
    void serve(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(m_mutex);
        ++m_requests[request.path];
        auto it = m_answers.find(request.path);
        Answer answer = it == m_answers.end() ? Answer{} : it->second;
        m_wake.wait_for(lock, std::chrono::duration<double>(answer.delaySeconds), [this] { return !m_up; });
        response.status = answer.status;
        if (answer.status >= 300 && answer.status < 400) response.set_header("Location", "/elsewhere");
        if (!answer.body.empty()) response.set_content(answer.body, "text/plain");
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<std::string, Answer> m_answers;
    std::map<std::string, int> m_requests;
    bool m_up = false;
    int m_port = 0;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
};

} // namespace testing_support
