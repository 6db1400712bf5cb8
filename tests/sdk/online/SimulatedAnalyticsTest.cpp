// The simulated analytics SDK: its check answers on its worker, and its events are written
// one JSON line each, from any thread.
#include "sdk/online/SimulatedAnalytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

using namespace sdk::online;
using namespace std::chrono_literals;

namespace {

// Gives each test a log path in a directory that has just been deleted, so events from an earlier
// run cannot be counted. The directory is not made again here; the simulated SDK creates it when
// it writes. The tests then log events or ask for the dependency check, and read the file back as
// one JSON value per line.
std::filesystem::path freshLog(const std::string& name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sextahora-analytics-" + name);
    std::filesystem::remove_all(dir);
    return dir / "analytics.jsonl";
}

// A missing file gives an empty list, while a line that is broken or mixed with another makes the
// parse throw and fails the test.
std::vector<nlohmann::json> lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> result;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        result.push_back(nlohmann::json::parse(line));
    return result;
}

} // namespace

TEST(SimulatedAnalytics, TheCheckAnswersOnTheWorkerWithItsStatusOrNever) {
    // The empty optional stands for a check that never answers; its future must still be pending
    // after the wait.
    const std::optional<DependencyStatus> answers[] = {DependencyStatus::Available,
                                                       DependencyStatus::UnavailableMissing, std::nullopt};
    for (const auto& answer : answers) {
        SimulatedAnalytics analytics(freshLog("check"), answer);
        std::shared_future<DependencyStatus> status = analytics.checkAndFixDependencies();
        if (!answer) {
            EXPECT_EQ(status.wait_for(100ms), std::future_status::timeout);
            continue;
        }
        ASSERT_EQ(status.wait_for(2s), std::future_status::ready);
        EXPECT_EQ(status.get(), *answer);
        ASSERT_EQ(analytics.journal().size(), 1u);
        // The answer comes from the worker, but the call is recorded on the thread that made it.
        EXPECT_EQ(analytics.journal()[0].thread, std::this_thread::get_id()) << "journalled on the caller";
    }
    EXPECT_STREQ(name(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

TEST(SimulatedAnalytics, EventsFromAnyThreadAreWrittenOneLineEachWithTheirFields) {
    std::filesystem::path file = freshLog("events");
    {
        SimulatedAnalytics analytics(file);
        analytics.logEvent("login");
        std::thread other([&] {
            for (int i = 0; i < 50; ++i)
                analytics.logEvent("other");
        });
        for (int i = 0; i < 50; ++i)
            analytics.logEvent("main");
        // The thread uses the analytics object, so it must be joined before the block destroys it.
        // The file is read only after that, when all events are written.
        other.join();
    }
    std::vector<nlohmann::json> written = lines(file);
    // One login and 50 events from each of two threads. The login was logged before the second
    // thread began, so it is first; the others may interleave, so they are only counted.
    ASSERT_EQ(written.size(), 101u);
    EXPECT_EQ(written[0]["event"], "login");
    EXPECT_EQ(written[0]["parameters"], nlohmann::json::object());
    EXPECT_TRUE(written[0]["time"].get<std::string>().ends_with("Z"));
    EXPECT_EQ(
        std::count_if(written.begin(), written.end(), [](const auto& l) { return l["event"] == "other"; }),
        50);
    std::filesystem::remove_all(file.parent_path());
}

TEST(SimulatedAnalytics, NothingIsWrittenAfterShutdown) {
    std::filesystem::path file = freshLog("shutdown");
    SimulatedAnalytics analytics(file);
    analytics.shutdown();
    analytics.logEvent("login");
    // After shutdown the check is still callable, but its future stays pending, and the dropped
    // event does not even create the file.
    EXPECT_EQ(analytics.checkAndFixDependencies().wait_for(50ms), std::future_status::timeout);
    EXPECT_FALSE(std::filesystem::exists(file));
}
