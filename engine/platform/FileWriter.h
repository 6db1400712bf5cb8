#pragma once
// Writes files off the main thread. Each write gives a file's whole new contents; a thread of
// the writer puts them on the disk atomically (writeFileAtomically: a temporary file, flushed,
// then renamed over) within the delay of the call, writing only the latest contents of each
// file, so a run of changes costs one write. A failed write is logged with its cause, and the
// old file stays. A kill at any point loses at most the writes of the last delay and never
// leaves a damaged file.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class FileWriter {
public:
    static constexpr std::chrono::milliseconds kDelay{100};

    explicit FileWriter(std::chrono::milliseconds delay = kDelay);
    // Flushes.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Replaces what file will hold; returns at once.
    void write(const std::filesystem::path& file, std::string contents);
    // The contents given for file that may not be on the disk yet (what a read must see), or
    // none when the disk holds the latest.
    std::optional<std::string> pending(const std::filesystem::path& file) const;
    // Returns once everything given so far is written (or has failed).
    void flush();

private:
    using Batch = std::map<std::filesystem::path, std::string>;
    void run();

    const std::chrono::milliseconds m_delay;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;              // new contents, a flush or the end
    std::condition_variable m_written;           // a batch is on the disk
    Batch m_waiting;                             // given, not yet taken by the thread
    const Batch* m_writing = nullptr;            // taken, being written
    std::chrono::steady_clock::time_point m_due; // when the waiting batch must be written
    int m_flushes = 0;                           // callers waiting in flush
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace engine
