/*
 * Sends log lines to stderr and to the registered sinks, and folds repeated warnings, errors,
 * asserts and exceptions into a count. A line first meets the calling thread's current hold, which
 * keeps it until released; otherwise it goes to the shared state under one mutex. nextFrame
 * advances the frame number that tells a repeat from a first burst, and flushRepeats writes the
 * counts and starts afresh.
 */
#include "engine/core/Log.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace engine {

namespace {
struct Repeat {
    LogType type;
    std::string first;
    unsigned long frame; // when it was first written
    long more = 0;
};

// Beyond this many different lines between flushes, lines are written as they come.
constexpr std::size_t kMaxHeldBack = 4096;

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool echo = true;
    unsigned long frame = 0;
    // The lines held back, in the order they were first written, found by the line of code
    // and the text, numbers aside.
    std::vector<Repeat> repeats;
    // Maps a flood key to an index in repeats, so the two must be filled and cleared together.
    std::unordered_map<std::string, std::size_t> seen;
};

// The innermost hold in force on this thread; being thread local, it is read without the mutex.
thread_local Log::Hold* t_hold = nullptr;

LogState& state() {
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
bool isDigit(char c) {
    // The cast matters: isdigit is undefined for negative values, which a plain char can have.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The same error from the same place with other numbers in it (a position, a size) is
// still the same error; digits inside a name ("cable_2") are part of the name.
std::string floodKey(const std::string& text, const char* file, int line) {
    std::string key = fmt::format("{}:{}:", file, line);
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        // A digit right after a letter, digit or underscore is copied as it is, which keeps the 2
        // of "cable_2".
        bool inWord = i > 0 && (std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_');
        bool starts = isDigit(c) || ((c == '-' || c == '.') && i + 1 < text.size() && isDigit(text[i + 1]));
        if (!starts || inWord) {
            key += c;
            ++i;
            continue;
        }
        key += '#';
        // Swallows the rest of the number, so "1e-5" gives a single #. A full stop right after a
        // number goes with it.
        for (++i; i < text.size(); ++i) {
            char d = text[i];
            bool exponent = (d == 'e' || d == 'E') && i + 1 < text.size() &&
                            (isDigit(text[i + 1]) || text[i + 1] == '-' || text[i + 1] == '+');
            bool sign = (d == '-' || d == '+') && (text[i - 1] == 'e' || text[i - 1] == 'E');
            if (!isDigit(d) && d != '.' && !exponent && !sign) break;
        }
    }
    return key;
}

// The caller must hold the state's mutex. Sinks run under it too, so a sink must not write to the
// log or add or remove sinks.
void emit(LogState& s, const LogLine& line) {
    if (s.echo) std::fprintf(stderr, "%s%s\n", prefix(line.type), line.text.c_str());
    for (auto& [id, sink] : s.sinks)
        sink(line);
}
} // namespace

void Log::write(LogType type, std::string text, const char* file, int line) {
    if (t_hold) {
        // File and line are kept so that the line gets the same flood key when it is released.
        t_hold->m_lines.push_back({type, std::move(text), file, line});
        return;
    }
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (type != LogType::Log) {
        std::string key = floodKey(text, file, line);
        if (auto found = s.seen.find(key); found != s.seen.end()) {
            // Repeats within the frame of the first line are still written; later ones are only
            // counted. An error seen twice in frame 7 and once each in frames 8 and 9 is written
            // twice, with more at 2.
            if (s.repeats[found->second].frame != s.frame) {
                ++s.repeats[found->second].more;
                return;
            }
        } else if (s.repeats.size() < kMaxHeldBack) {
            // The size before the push is the index the new entry will get.
            s.seen.emplace(std::move(key), s.repeats.size());
            s.repeats.push_back({type, text, s.frame});
        }
    }
    emit(s, LogLine{type, std::move(text)});
}

Log::Hold::Hold() : m_outer(t_hold) {
    t_hold = this;
}

void Log::Hold::release() {
    std::vector<Held> lines = std::move(m_lines);
    // Closing the hold first keeps write from putting the lines back into it. They go to the hold
    // then in force, if there is one, or straight out.
    discard();
    for (Held& held : lines)
        Log::write(held.type, std::move(held.text), held.file, held.line);
}

void Log::Hold::discard() {
    if (!m_open) return;
    m_open = false;
    m_lines.clear();
    // A paused hold has already given up its place, and setting t_hold again could push aside a
    // hold opened since.
    if (!m_paused) t_hold = m_outer;
}

void Log::Hold::pause() {
    if (!m_open || m_paused) return;
    m_paused = true;
    t_hold = m_outer;
}

void Log::Hold::resume() {
    if (!m_open || !m_paused) return;
    m_paused = false;
    // The hold in force may have changed during the pause, so the outer one is taken anew.
    m_outer = t_hold;
    t_hold = this;
}

void Log::nextFrame() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    ++s.frame;
}

void Log::flushRepeats() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    for (const Repeat& repeat : s.repeats) {
        // Written through emit, because write would lock the mutex again. A line that never
        // recurred in a later frame gets no summary.
        if (repeat.more > 0)
            emit(s,
                 LogLine{repeat.type, fmt::format("repeated {} more times: {}", repeat.more, repeat.first)});
    }
    // After this the next occurrence of any line is written in full again.
    s.repeats.clear();
    s.seen.clear();
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::removeSink(int id) {
    LogState& s = state();
    // Sinks are called under this same mutex, so once this returns the removed sink is no longer
    // running.
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::setEcho(bool enabled) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = enabled;
}

// The sink holds a pointer to this capture, so the destructor has to remove it. m_mutex guards the
// lines, which can arrive from other threads.
LogCapture::LogCapture()
    : m_sink(Log::addSink([this](const LogLine& line) {
          std::lock_guard lock(m_mutex);
          m_lines.push_back(line);
      })) {}

LogCapture::~LogCapture() {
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
        // An empty fragment is found in any text, so it counts all lines of the type.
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
