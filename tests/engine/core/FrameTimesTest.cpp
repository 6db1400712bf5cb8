/*
 * Runs four frames through FrameTimes into a string, then parses the text back into lines and
 * checks the frame number, scene, wall time and CPU time of each. A component that burns a known
 * amount of CPU in frame 2 gives that line a lower bound to meet.
 */
#include "TestWorld.h"

#include "engine/core/FrameTimes.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <ctime>
#include <sstream>

using namespace engine;

namespace {

// Counts this thread's CPU time, not elapsed time, so waiting while other threads run adds
// nothing.
long long cpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

// Spins for 3 ms of its thread's CPU time in the frame it is told to.
class Busy : public Behaviour {
public:
    int spinInFrame = 0;
    void update() override {
        // Compared with the engine's frame count, which starts at 1 here: a value of 2 spins in
        // the second frame, read back as lines[1].
        if (Time::frameCount() != spinInFrame) return;
        for (long long until = cpuMicros() + 3000; cpuMicros() < until;) {
        }
    }
};

struct Line {
    int frame;
    std::string scene;
    long long wall, cpu;
};

} // namespace

TEST(FrameTimes, ALineAFrameWithTheSceneAtItsEndAndItsWallAndCpuTime) {
    coretest::registerTestTypes();
    coretest::World world("frametimes");
    ASSERT_TRUE(world.runtime.loadSceneNow("First"));
    world.runtime.createObject("busy").addComponent<Busy>().spinInFrame = 2;
    std::ostringstream out;
    FrameTimes times(out);
    times.frame(world.runtime, 1.0f / 60.0f);
    times.frame(world.runtime, 1.0f / 60.0f);
    SceneManager::loadScene("Second");
    times.frame(world.runtime, 1.0f / 60.0f); // the load completes at its start
    times.frame(world.runtime, 1.0f / 60.0f);

    std::vector<Line> lines;
    std::istringstream in(out.str());
    // Reading with >> splits on whitespace, so a scene name must be a single word.
    for (Line l; in >> l.frame >> l.scene >> l.wall >> l.cpu;)
        lines.push_back(l);
    ASSERT_EQ(lines.size(), 4u) << out.str();
    EXPECT_TRUE(in.eof()) << "nothing but the four columns";
    const char* scenes[] = {"First", "First", "Second", "Second"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].frame, int(i) + 1);
        EXPECT_EQ(lines[i].scene, scenes[i]);
        EXPECT_GE(lines[i].wall, 0);
        EXPECT_GE(lines[i].cpu, 0);
    }
    EXPECT_GE(lines[1].cpu, 3000) << "the busy frame's CPU time";
    // Set 10 microseconds below the CPU bound, as slack between two separate measurements.
    EXPECT_GE(lines[1].wall, 2990) << "and its wall time, which holds the CPU time";
}
