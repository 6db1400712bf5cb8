#include "tests/engine/core/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/PlayerPrefs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace engine;
using namespace std::chrono_literals;

namespace {

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Waits up to five seconds for the file to appear; what it first held, or "" if it never did.
std::string firstContentsOf(const std::filesystem::path& file) {
    for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
        if (std::string now = contentsOf(file); !now.empty()) return now;
        std::this_thread::sleep_for(1ms);
    }
    return {};
}

} // namespace

TEST(FileWriter, WritesOnlyTheLatestContentsOfEachFileSoonWithoutBeingAsked) {
    auto folder = coretest::freshFolder("writer-soon");
    FileWriter writer(300ms);
    writer.write(folder / "a", "first");
    writer.write(folder / "a", "second");
    writer.write(folder / "b", "other");
    EXPECT_FALSE(std::filesystem::exists(folder / "a")) << "the caller does not wait for the disk";
    EXPECT_EQ(writer.pending(folder / "a"), "second");
    EXPECT_EQ(firstContentsOf(folder / "a"), "second") << "the first contents were never written";
    EXPECT_EQ(firstContentsOf(folder / "b"), "other");
    writer.flush();
    EXPECT_EQ(writer.pending(folder / "a"), std::nullopt);
}

TEST(FileWriter, FlushAndTheEndWaitForTheDisk) {
    auto folder = coretest::freshFolder("writer-flush");
    {
        FileWriter writer(1h);
        writer.write(folder / "a", "flushed");
        writer.flush();
        EXPECT_EQ(contentsOf(folder / "a"), "flushed");
        writer.write(folder / "a", "at the end");
    }
    EXPECT_EQ(contentsOf(folder / "a"), "at the end");
}

TEST(FileWriter, AFailedWriteIsLoggedWithItsCauseAndTheOthersGoOn) {
    auto folder = coretest::freshFolder("writer-fails");
    std::ofstream(folder / "blocked") << "a file where a folder should be";
    LogCapture log;
    FileWriter writer(1h);
    writer.write(folder / "blocked" / "a", "lost");
    writer.write(folder / "b", "kept");
    writer.flush();
    EXPECT_EQ(log.errors("blocked/a: could not be written (open: Not a directory)"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(contentsOf(folder / "b"), "kept");
    EXPECT_EQ(writer.pending(folder / "blocked" / "a"), std::nullopt) << "a failure is not retried";
}

TEST(FileWriter, TheRuntimeFlushesAtEverySceneChange) {
    coretest::World world{"writer-scene"};
    PlayerPrefs::setInt("a", 7);
    EXPECT_EQ(world.runtime.files().pending(world.folder / "prefs.json").has_value(), true);
    ASSERT_TRUE(world.runtime.loadSceneNow("Empty"));
    EXPECT_EQ(world.runtime.files().pending(world.folder / "prefs.json"), std::nullopt);
    EXPECT_NE(contentsOf(world.folder / "prefs.json").find("\"a\": 7"), std::string::npos);
}

namespace {

// What a killed writer had done, in memory it shares with the test: the value of each set
// that had returned, and when (steady clock, nanoseconds).
struct Sets {
    static constexpr int kMax = 1 << 14;
    std::atomic<int> count;
    struct {
        int value;
        std::int64_t at;
    } set[kMax];
};

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr auto kChildDelay = 10ms;

// The child: a store that counts up from what the file holds, as fast as a game never would.
[[noreturn]] void countUntilKilled(const std::filesystem::path& file, Sets& sets) {
    FileWriter writer(kChildDelay);
    PlayerPrefsStore store(file, writer);
    for (int value = store.getInt("n") + 1; sets.count < Sets::kMax; ++value) {
        store.setInt("n", value);
        int i = sets.count;
        sets.set[i] = {value, nowNs()};
        sets.count = i + 1;
        std::this_thread::sleep_for(100us);
    }
    ::_exit(0);
}

struct Child {
    pid_t pid = -1;
    std::int64_t killAt = 0;
    Sets* sets = nullptr;
};

// One writer per file, each killed at a random time in [from, to) ns after its start; checks
// every file and returns how many kills came late enough to bound the loss: a set that
// returned lossAfter ns or more before its kill must be in the file.
struct KillRound {
    std::vector<std::filesystem::path>& files;
    std::vector<int>& last; // what each file held after the previous kill
    Sets* shared;
    std::mt19937& random;

    int run(std::int64_t from, std::int64_t to, std::int64_t lossAfter) {
        std::vector<Child> children(files.size());
        for (std::size_t f = 0; f < files.size(); ++f) {
            children[f].sets = new (&shared[f]) Sets{};
            children[f].killAt = nowNs() + std::uniform_int_distribution<std::int64_t>(from, to)(random);
            children[f].pid = ::fork();
            if (children[f].pid == 0) countUntilKilled(files[f], *children[f].sets);
        }
        std::vector<Child*> byKill;
        for (Child& child : children)
            byKill.push_back(&child);
        std::sort(byKill.begin(), byKill.end(), [](Child* a, Child* b) { return a->killAt < b->killAt; });
        for (Child* child : byKill) {
            std::this_thread::sleep_for(
                std::chrono::nanoseconds(std::max<std::int64_t>(0, child->killAt - nowNs())));
            child->killAt = nowNs();
            ::kill(child->pid, SIGKILL);
        }
        int bounded = 0;
        for (std::size_t f = 0; f < files.size(); ++f)
            bounded += check(f, children[f], lossAfter);
        return bounded;
    }

    bool check(std::size_t f, const Child& child, std::int64_t lossAfter) {
        SCOPED_TRACE("file " + std::to_string(f));
        int status = 0;
        EXPECT_EQ(::waitpid(child.pid, &status, 0), child.pid);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ran until it was killed";
        LogCapture log;
        FileWriter writer;
        PlayerPrefsStore store(files[f], writer);
        EXPECT_EQ(log.lines().size(), 0u) << "the file reads whole";
        EXPECT_EQ(store.getString("pad"), std::string(4096, 'p'));
        int value = store.getInt("n");
        const Sets& sets = *child.sets;
        EXPECT_GE(value, last[f]) << "the file never goes back";
        // The kill may come between a set and its record.
        int lastSet = sets.count > 0 ? sets.set[sets.count - 1].value : last[f];
        EXPECT_LE(value, lastSet + 1) << "only what was set";
        last[f] = value;
        for (int i = sets.count - 1; i >= 0; --i) {
            if (sets.set[i].at + lossAfter <= child.killAt) {
                EXPECT_GE(value, sets.set[i].value) << "a set that returned long before the kill was lost";
                return true;
            }
        }
        return false;
    }
};

} // namespace

// A thousand writers killed at random points: the file always reads whole (every entry, no
// damage), never goes back and never holds a value that was not set. Most kills come within
// the first writes; the last fifty come late, and each finds every set that returned more
// than the delay, and the time a write may take on a busy machine, before it.
TEST(FileWriter, AWriterKilledAtAnyPointLosesAtMostItsLastDelayAndNeverDamagesAFile) {
    constexpr std::size_t kFolders = 25;
    constexpr std::int64_t kMs = 1'000'000, kNoBound = std::numeric_limits<std::int64_t>::max() / 2;
    std::vector<std::filesystem::path> files;
    for (std::size_t f = 0; f < kFolders; ++f) {
        files.push_back(coretest::freshFolder("writer-kill-" + std::to_string(f)) / "prefs.json");
        FileWriter writer;
        // Four kilobytes, so that a kill often lands inside a write.
        PlayerPrefsStore(files.back(), writer).setString("pad", std::string(4096, 'p'));
    }
    std::vector<int> last(kFolders, 0);
    auto* shared = static_cast<Sets*>(
        ::mmap(nullptr, sizeof(Sets) * kFolders, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(shared, MAP_FAILED);
    std::mt19937 random(2027);
    KillRound round{files, last, shared, random};
    for (int r = 0; r < 38; ++r)
        round.run(0, 30 * kMs, kNoBound);
    int bounded = 0;
    for (int r = 0; r < 2; ++r)
        bounded += round.run(300 * kMs, 400 * kMs, kChildDelay.count() * kMs + 250 * kMs);
    // A slow start (the sanitizers') may leave a late kill with no set old enough to bound.
    EXPECT_GE(bounded, int(kFolders)) << "enough late kills found a set old enough to bound the loss";
    ::munmap(shared, sizeof(Sets) * kFolders);
    for (const std::filesystem::path& file : files)
        std::filesystem::remove_all(file.parent_path());
}
