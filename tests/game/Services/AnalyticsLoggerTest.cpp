// The analytics logger: the dependency answer comes on the SDK's worker and is handled on the
// main thread; the run's one "login" event goes out once, or not at all when something is missing.
#include "tests/support/OnlineWorld.h"

#include "Services/AnalyticsLogger.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using onlinetest::OnlineWorld;
using sdk::online::DependencyStatus;
using sdk::online::SimulatedAnalytics;

namespace {

// Counts the login events in the service's journal and checks each one's thread on the way. A
// wrong thread marks the test as failed but does not stop the count.
int loginsSent(const SimulatedAnalytics& analytics) {
    int sent = 0;
    for (const SimulatedAnalytics::Call& call : analytics.journal()) {
        if (call.text == "logEvent login") {
            ++sent;
            EXPECT_EQ(call.thread, std::this_thread::get_id()) << "sent from the main thread";
        }
    }
    return sent;
}

} // namespace

TEST(AnalyticsLogger, AnAvailableDeviceSendsOneLoginWrittenToTheLogOnce) {
    OnlineWorld world("analytics-login");
    auto& analytics = static_cast<SimulatedAnalytics&>(world.services().analytics());
    AnalyticsLogger& logger = world.add<AnalyticsLogger>("AnalyticsLogger");
    EXPECT_EQ(AnalyticsLogger::Instance(), &logger);
    // The answer comes from another thread and is handled in a frame, so frames have to run until
    // the logger reports itself ready.
    ASSERT_TRUE(world.runUntil([&] { return logger.Initialized(); }));
    logger.Initialize();
    // Ten more frames give a second login time to turn up before the count is taken.
    for (int i = 0; i < 10; ++i)
        world.frame();
    EXPECT_EQ(loginsSent(analytics), 1) << "a second Initialize sends nothing";
    std::ifstream in(world.folder / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    nlohmann::json event = nlohmann::json::parse(line);
    EXPECT_EQ(event["event"], "login");
    EXPECT_TRUE(event["parameters"].empty());
    EXPECT_FALSE(std::getline(in, line)) << "one line";
    EXPECT_EQ(world.log.errors(), 0);
}

TEST(AnalyticsLogger, AMissingComponentLogsOneErrorAndSendsNothing) {
    struct Case {
        std::optional<DependencyStatus> answer;
        // A part of the message is enough for the match: the second case leaves out the beginning
        // that the first one spells out.
        const char* error; // none: no error either
    };
    const Case cases[] = {
        {DependencyStatus::UnavailableMissing,
         "Analytics: Could not resolve all Analytics dependencies: UnavailableMissing"},
        {DependencyStatus::UnavailableUpdateRequired, "dependencies: UnavailableUpdateRequired"},
        {std::nullopt, nullptr}, // the check never answers: the game goes on
    };
    for (const Case& c : cases) {
        OnlineWorld world("analytics-missing");
        // Installed before the logger is created, so that its check meets the scripted answer. The
        // services take ownership, and the reference is kept only to read the journal.
        auto& analytics = static_cast<SimulatedAnalytics&>(world.services().install(
            std::make_unique<SimulatedAnalytics>(world.folder / "analytics.jsonl", c.answer)));
        AnalyticsLogger& logger = world.add<AnalyticsLogger>("AnalyticsLogger");
        // A check that never answers logs nothing, so waiting for an error in that case could only
        // run out.
        if (c.error) {
            ASSERT_TRUE(world.runUntil([&] { return world.log.errors() > 0; }));
        }
        // Runs on after the error, so that one repeated in each frame would raise the count above
        // one. For the silent case these frames show that the game keeps going.
        for (int i = 0; i < 30; ++i)
            world.frame();
        EXPECT_EQ(world.log.errors(), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_EQ(world.log.errors(c.error), 1);
        }
        EXPECT_FALSE(logger.Initialized());
        EXPECT_EQ(loginsSent(analytics), 0);
    }
}
