/*
 * Queues whole-file contents under one mutex and lets a single thread write them in batches.
 * write() fills the waiting batch, run() takes it over and writes it with the mutex released, and
 * flush() and the destructor cut the delay short.
 */
#include "engine/platform/FileWriter.h"

#include "engine/platform/Files.h"

namespace engine {

// m_thread is the last member declared, so run() starts with the others already built.
FileWriter::FileWriter(std::chrono::milliseconds delay) : m_delay(delay), m_thread([this] { run(); }) {}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void FileWriter::write(const std::filesystem::path& file, std::string contents) {
    {
        std::lock_guard lock(m_mutex);
        // Only the first contents set the time: writes at 0 and 60 ms with a 100 ms delay are both
        // due at 100.
        if (m_waiting.empty()) m_due = std::chrono::steady_clock::now() + m_delay;
        m_waiting[file] = std::move(contents);
    }
    m_wake.notify_all();
}

std::optional<std::string> FileWriter::pending(const std::filesystem::path& file) const {
    std::lock_guard lock(m_mutex);
    // Waiting contents are newer than those being written, so they are looked up first.
    for (const Batch* batch : {&m_waiting, m_writing}) {
        if (!batch) continue;
        if (auto it = batch->find(file); it != batch->end()) return it->second;
    }
    return std::nullopt;
}

void FileWriter::flush() {
    std::unique_lock lock(m_mutex);
    ++m_flushes;
    m_wake.notify_all();
    m_written.wait(lock, [this] { return m_waiting.empty() && !m_writing; });
    --m_flushes;
}

// Every write lands within the delay of its call: the batch is due a delay after its first
// contents came, and later contents for it ride along.
void FileWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_waiting.empty(); });
        if (m_waiting.empty()) return; // stopping, and nothing is left
        m_wake.wait_until(lock, m_due, [this] { return m_stop || m_flushes > 0; });
        Batch batch = std::move(m_waiting);
        m_waiting.clear();
        // Lets pending() still find the batch while the disk is busy; cleared under the lock
        // before batch is destroyed.
        m_writing = &batch;
        lock.unlock();
        for (const auto& [file, contents] : batch)
            writeFileAtomically(file, contents);
        lock.lock();
        m_writing = nullptr;
        m_written.notify_all();
    }
}

} // namespace engine
