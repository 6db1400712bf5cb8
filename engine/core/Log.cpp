/*
 * Sends each log line to standard error and to the registered sinks, under one process-wide lock.
 * Sinks run while that lock is held, so a sink must not log, add or remove sinks: one thread
 * cannot lock a std::mutex twice.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool echo = true;
};

LogState& state() {
    // Built on first use, so logging already works during static initialisation.
    static LogState s;
    return s;
}

const char* prefix(LogType type) {
    switch (type) {
    case LogType::Error:
        return "error: ";
    case LogType::Assert:
        return "assert: ";
    case LogType::Warning:
        return "warning: ";
    case LogType::Exception:
        return "exception: ";
    case LogType::Log:
        break;
    }
    return "";
}
} // namespace

void Log::write(LogType type, std::string text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    LogLine line{type, std::move(text)};
    if (s.echo) std::fprintf(stderr, "%s%s\n", prefix(type), line.text.c_str());
    // The map is ordered by id, so sinks run in the order they were added.
    for (auto& [id, sink] : s.sinks)
        sink(line);
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace(s.nextId, std::move(sink));
    // Ids are not reused, so a stale id cannot remove a newer sink.
    return s.nextId++;
}

void Log::removeSink(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::setEcho(bool enabled) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = enabled;
}

// m_sink is declared last, so the mutex and the line list exist before another thread's log line
// can reach the lambda.
LogCapture::LogCapture()
    : m_sink(Log::addSink([this](const LogLine& line) {
          std::lock_guard lock(m_mutex);
          m_lines.push_back(line);
      })) {}

LogCapture::~LogCapture() {
    // This waits for the log's lock, so no sink call is still running when the members go.
    Log::removeSink(m_sink);
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

int LogCapture::count(LogType type, const std::string& fragment) const {
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const LogLine& line : m_lines) {
        if (line.type == type && line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

bool LogCapture::contains(const std::string& fragment) const {
    std::lock_guard lock(m_mutex);
    for (const LogLine& line : m_lines) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

} // namespace engine
