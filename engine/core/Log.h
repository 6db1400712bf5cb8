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

// Floods are held back: an error, warning or exception whose text, its numbers aside, was
// logged from the same line of code in an earlier frame is counted instead of written, and
// each count is written as one line ("repeated N more times: <first text>") by
// flushRepeats, which the runtime calls as each scene ends and when it closes. Within one
// frame, and outside frames (loading, tools), every line is written.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    // file and line default to the caller's: the place a flood is counted by.
    static void message(std::string text) { write(LogType::Log, std::move(text)); }
    static void warning(std::string text, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        write(LogType::Warning, std::move(text), file, line);
    }
    static void error(std::string text, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        write(LogType::Error, std::move(text), file, line);
    }
    static void exception(std::string text, const char* file = __builtin_FILE(),
                          int line = __builtin_LINE()) {
        write(LogType::Exception, std::move(text), file, line);
    }
    static void write(LogType type, std::string text, const char* file = __builtin_FILE(),
                      int line = __builtin_LINE());
    // Writes the counts of the lines held back, and forgets them.
    static void flushRepeats();
    // The runtime calls it as each frame begins: repeats from here on are held back.
    static void nextFrame();

    // Holds back what this thread logs while it lives: release() writes the lines, and
    // discard() (or the end of the hold) drops them. A load that is refused says only why.
    class Hold {
    public:
        Hold();
        ~Hold() { discard(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        void release();
        void discard();
        // A hold over a load spread across frames holds only while the load runs: pause()
        // lets lines through (to the hold outside it), resume() holds them again. Only the
        // innermost hold may pause.
        void pause();
        void resume();
        // Whether nothing has been logged (and held) so far.
        bool empty() const { return m_lines.empty(); }

    private:
        friend class Log;
        struct Held {
            LogType type;
            std::string text;
            const char* file;
            int line;
        };
        std::vector<Held> m_lines;
        Hold* m_outer;
        bool m_open = true;
        bool m_paused = false;
    };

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
