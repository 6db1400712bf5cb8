// The log holds floods back: the same error from the same line of code, its numbers aside,
// is written in the first frame it comes in and then counted, and the count is written when
// the scene ends.
#include "TestWorld.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
void moved(int frame) {
    Log::error(fmt::format("'Jugador' moved to ({}, 0, 0); it stays put", frame * 0.5));
}
} // namespace

TEST(LogFlood, TheSameErrorFromTheSamePlaceIsWrittenOnceThenCounted) {
    LogCapture log;
    for (int frame = 0; frame < 100; ++frame) {
        Log::nextFrame();
        moved(frame);
        Log::message("HABILITADO"); // messages are never held back
        Log::warning("a warning from one line");
    }
    Log::error("'Jugador' moved to (1, 0, 0); it stays put");  // the same text from another line
    Log::error("'Jugador2' moved to (1, 0, 0); it stays put"); // another object
    EXPECT_EQ(log.errors("moved to"), 3);
    EXPECT_EQ(log.count(LogType::Log, "HABILITADO"), 100);
    EXPECT_EQ(log.count(LogType::Warning), 1);
    Log::flushRepeats();
    EXPECT_EQ(log.errors("repeated 99 more times: 'Jugador' moved to (0, 0, 0)"), 1);
    EXPECT_EQ(log.count(LogType::Warning, "repeated 99 more times: a warning from one line"), 1);
    Log::flushRepeats();
    EXPECT_EQ(log.errors("repeated"), 1) << "a count is written once";
    Log::nextFrame();
    moved(0);
    EXPECT_EQ(log.errors("moved to"), 5) << "after the count, the error is new again";
}

TEST(LogFlood, WithinOneFrameAndOutsideFramesEveryLineIsWritten) {
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        moved(i);
    EXPECT_EQ(log.errors("moved to"), 3);
}

TEST(LogFlood, EachSceneLoadWritesTheCountsOfTheSceneBefore) {
    coretest::World world("flood");
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(world.runtime.loadSceneNow("Missing")) << "refused: the same error each time";
        world.frames(1);
        moved(i);
        world.frames(1);
        moved(i);
    }
    EXPECT_EQ(log.errors("Missing"), 3);
    EXPECT_EQ(log.errors("moved to"), 3 + 2) << "one a scene, and a count for the two that had one more";
}
