#pragma once
// The engine log: thread-safe, with sinks that tests can capture.
#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The message kinds, with fixed numbers that the lines keep.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogLine {
    LogType type;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void message(std::string text) { write(LogType::Log, std::move(text)); }
    static void warning(std::string text) { write(LogType::Warning, std::move(text)); }
    static void error(std::string text) { write(LogType::Error, std::move(text)); }
    static void exception(std::string text) { write(LogType::Exception, std::move(text)); }
    static void write(LogType type, std::string text);

    // Sinks are called on the thread that logs, under the log's lock.
    static int addSink(Sink sink);
    static void removeSink(int id);
    // The standard error sink is on by default; tests and the headless demo may turn it off.
    static void setEcho(bool enabled);
};

// Collects every line logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    // Lines of the given kind that contain the fragment.
    int count(LogType type, const std::string& fragment = {}) const;
    int errors(const std::string& fragment = {}) const { return count(LogType::Error, fragment); }
    bool contains(const std::string& fragment) const;

private:
    mutable std::mutex m_mutex;
    std::vector<LogLine> m_lines;
    int m_sink;
};

} // namespace engine
