/*
 * Exercises the scaled clock, timers set by method name, and coroutine routines, mostly through
 * one Ticker component whose counters and trail show what ran and in which order. Each test
 * advances the world by a number of frames, and the expected counts follow from frame length times
 * frame count. A routine runs up to its first wait inside startRoutine, and later frames resume
 * it. Frames of 1/64 s appear where times must add up exactly in binary.
 */
#include "tests/engine/core/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

using namespace engine;
using coretest::Recorder;

namespace {

// Counts its own steps and the resumptions of whatever routine a test gives it.
class Ticker : public Behaviour {
public:
    int updates = 0, fixedSteps = 0, pings = 0;
    std::vector<std::string> trail;
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixedSteps; }
    void ping() { ++pings; }
    // invoke finds its method by this string. A name that is not reflected logs an error when the
    // timer is set.
    static void reflect(Reflector<Ticker>& r) { r.method("ping", &Ticker::ping); }

    // Both parameters are taken by value because the coroutine outlives the call that made it.
    // References to the caller's temporaries would dangle after the first suspension.
    Routine waitThenMark(Wait wait, std::string mark) {
        trail.push_back("begin");
        co_await std::move(wait);
        trail.push_back(mark);
    }
    // Takes the handle's address because startRoutine returns the handle only after the first
    // segment has run. *self is therefore read after the first wait, when the caller has assigned
    // it.
    Routine stopsItself(RoutineHandle* self) {
        trail.push_back("begin");
        co_await nextFrame();
        // Stopping does not cut the running segment short: the code goes on to its next co_await
        // and is not resumed from there.
        stopRoutine(*self);
        trail.push_back("after stop, same segment");
        co_await nextFrame();
        trail.push_back("never");
    }
    Routine child() {
        trail.push_back("child");
        co_await nextFrame();
        trail.push_back("child done");
    }
    Routine parent() {
        co_await child();
        trail.push_back("parent done");
    }
};

// world is declared first because ticker is created in it. The type gets its name after the
// component exists, but before a test invokes anything by name.
struct Fixture {
    coretest::World world;
    Ticker& ticker = world.runtime.createObject("t").addComponent<Ticker>();
    Fixture() { TypeRegistry::add<Ticker>("Ticker"); }
};

} // namespace

TEST(Time, TimeScaleZeroStopsScaledStepsOnly) {
    Fixture f;
    f.world.frames(1, 0.02f);
    int fixedBefore = f.ticker.fixedSteps;
    f.ticker.invoke("ping", 0.05f);
    f.ticker.startRoutine(f.ticker.waitThenMark(waitForSeconds(0.05f), "scaled"));
    f.ticker.startRoutine(f.ticker.waitThenMark(waitForSecondsRealtime(0.05f), "real"));
    Time::setTimeScale(0.0f);
    f.world.frames(10, 0.02f);
    EXPECT_EQ(f.ticker.updates, 11) << "per-frame steps still run";
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(f.ticker.fixedSteps, fixedBefore);
    EXPECT_EQ(f.ticker.pings, 0);
    // The two begins are the first segments, run at time scale 1. Ten frames of 0.02 s pass 0.2 s
    // of real time, enough for the realtime wait of 0.05 s, while the scaled one stands still.
    EXPECT_EQ(f.ticker.trail, (std::vector<std::string>{"begin", "begin", "real"}));
    Time::setTimeScale(1.0f);
    f.world.frames(4, 0.02f);
    EXPECT_EQ(f.ticker.pings, 1);
    EXPECT_EQ(f.ticker.trail.back(), "scaled");
    EXPECT_GT(f.ticker.fixedSteps, fixedBefore);
}

TEST(Time, DeltaIsCappedAndFixedStepsCatchUp) {
    Fixture f;
    f.world.runtime.frame(1.0f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    // The fixed steps follow the capped delta: 0.333 / 0.02 is 16.7, so 16 whole steps run.
    // Uncapped, the full second would give about 50.
    EXPECT_EQ(f.ticker.fixedSteps, 16); // 0.333 s in steps of 0.02 s
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
}

TEST(Timers, DuplicatesCancelByNameAndFireWhileInactive) {
    Fixture f;
    f.ticker.invoke("ping", 0.1f);
    f.ticker.invoke("ping", 0.1f);
    f.ticker.invoke("ping", 0.3f);
    EXPECT_TRUE(f.ticker.isInvoking("ping"));
    f.ticker.gameObject().setActive(false);
    // These frames cover 0.2 s, past both timers at 0.1 s but short of the one at 0.3 s. That one
    // is left for cancelInvoke, and the later 0.4 s would reveal it if it survived.
    f.world.frames(10, 0.02f);
    EXPECT_EQ(f.ticker.pings, 2) << "both timers of the same name fire, object inactive";
    f.ticker.cancelInvoke("ping");
    EXPECT_FALSE(f.ticker.isInvoking("ping"));
    f.world.frames(20, 0.02f);
    EXPECT_EQ(f.ticker.pings, 2);
}

TEST(Timers, RepeatAndDestructionAndUnknownNames) {
    Fixture f;
    LogCapture log;
    f.ticker.invokeRepeating("ping", 0.0f, 0.125f);
    f.ticker.invoke("nonexistent", 0.1f);
    EXPECT_EQ(log.errors("nonexistent"), 1);
    f.world.frames(24, 1.0f / 64); // 0.375 s: at 0, 0.125, 0.25, 0.375
    EXPECT_EQ(f.ticker.pings, 4);
    f.world.runtime.destroy(f.ticker);
    f.world.frames(1);
    // Only the repeating timer counts here, since the unknown name queued nothing. Destroying the
    // owner leaves the entry in the queue for a while.
    EXPECT_EQ(f.world.runtime.timers().size(), 1u) << "its timer is still queued";
    f.world.frames(10);
    EXPECT_EQ(f.world.runtime.timers().size(), 0u) << "and dropped without firing";
}

TEST(Routines, EachWaitResumesAtItsPoint) {
    struct Case {
        const char* name;
        Wait wait;
        int frames; // frames of 1/64 s before it resumes
    };
    bool flag = false;
    // A frame of 1/64 s is 0.0156 s, shorter than a fixed step of 0.02 s, so the fixed step first
    // comes in frame 2. The end of frame has 0 because it resumes within the first frame, which
    // the loop below counts as 1.
    std::vector<Case> cases = {
        {"next frame", nextFrame(), 1},
        {"seconds", waitForSeconds(4.0f / 64), 4},
        {"fixed step", waitForFixedUpdate(), 2},
        {"end of frame", waitForEndOfFrame(), 0},
        {"until", waitUntil([&] { return flag; }), 3},
        {"while", waitWhile([&] { return !flag; }), 3},
    };
    for (Case& c : cases) {
        Fixture f;
        flag = false;
        f.ticker.startRoutine(f.ticker.waitThenMark(c.wait, "done"));
        EXPECT_EQ(f.ticker.trail, std::vector<std::string>{"begin"})
            << c.name << ": first segment runs at once";
        int frames = 0;
        while (f.ticker.trail.size() < 2 && frames < 20) {
            // Set before the third frame runs, so both condition waits resume in frame 3. The
            // limit of 20 ends the loop if a wait does not resume.
            if (frames == 2) flag = true;
            f.world.runtime.frame(1.0f / 64);
            ++frames;
        }
        EXPECT_EQ(f.ticker.trail.size(), 2u) << c.name;
        EXPECT_EQ(frames, std::max(1, c.frames)) << c.name;
    }
}

TEST(Routines, StopFromInsideAndOutside) {
    Fixture f;
    RoutineHandle self;
    self = f.ticker.startRoutine(f.ticker.stopsItself(&self));
    f.world.frames(3);
    EXPECT_EQ(f.ticker.trail, (std::vector<std::string>{"begin", "after stop, same segment"}));
    EXPECT_FALSE(self);

    f.ticker.trail.clear();
    RoutineHandle outer = f.ticker.startRoutine(f.ticker.waitThenMark(waitForSeconds(1.0f), "never"));
    EXPECT_TRUE(outer);
    f.ticker.stopRoutine(outer);
    f.world.frames(80);
    EXPECT_EQ(f.ticker.trail, std::vector<std::string>{"begin"});
}

TEST(Routines, DeactivationStopsThemButDisablingDoesNot) {
    Fixture f;
    RoutineHandle kept = f.ticker.startRoutine(f.ticker.waitThenMark(waitForSeconds(0.05f), "kept"));
    f.ticker.setEnabled(false);
    f.world.frames(5, 0.02f);
    EXPECT_EQ(f.ticker.trail.back(), "kept");
    f.ticker.setEnabled(true);
    RoutineHandle lost = f.ticker.startRoutine(f.ticker.waitThenMark(waitForSeconds(0.05f), "lost"));
    f.ticker.gameObject().setActive(false);
    // The handle is empty right after deactivation, with no frame in between, and activating the
    // object again does not revive the routine.
    EXPECT_FALSE(lost);
    f.ticker.gameObject().setActive(true);
    f.world.frames(5, 0.02f);
    EXPECT_NE(f.ticker.trail.back(), "lost");
    LogCapture log;
    f.ticker.gameObject().setActive(false);
    EXPECT_FALSE(f.ticker.startRoutine(f.ticker.child()));
    EXPECT_EQ(log.errors("inactive"), 1);
}

TEST(Routines, AwaitingARoutineRunsItAsPartOfThisOne) {
    Fixture f;
    RoutineHandle h = f.ticker.startRoutine(f.ticker.parent());
    EXPECT_EQ(f.ticker.trail, std::vector<std::string>{"child"});
    f.world.frames(1);
    // The parent goes on in the same frame in which its child ends, so awaiting a routine costs no
    // extra frame.
    EXPECT_EQ(f.ticker.trail, (std::vector<std::string>{"child", "child done", "parent done"}));
    EXPECT_FALSE(h);
}

TEST(Routines, DestroyingTheOwnerDropsThem) {
    Fixture f;
    RoutineHandle h = f.ticker.startRoutine(f.ticker.waitThenMark(nextFrame(), "never"));
    f.world.runtime.destroy(f.ticker.gameObject());
    f.world.frames(3);
    EXPECT_FALSE(h);
    EXPECT_EQ(f.world.runtime.routines().size(), 0u);
}

// Schedules a timer from inside a timer: the new one waits for the next frame.
class Chain : public Behaviour {
public:
    std::vector<int> frames;
    void first() {
        frames.push_back(Runtime::current().clock().frameCount);
        invoke("second", 0.0f);
    }
    void second() { frames.push_back(Runtime::current().clock().frameCount); }
    static void reflect(Reflector<Chain>& r) {
        r.method("first", &Chain::first).method("second", &Chain::second);
    }
};

TEST(Timers, ATimerSetFromATimerFiresNextFrameAndAFastRepeatOncePerFrame) {
    Fixture f;
    TypeRegistry::add<Chain>("Chain");
    Chain& chain = f.world.runtime.createObject("c").addComponent<Chain>();
    chain.invoke("first", 0.0f);
    // Even a short frame spans many periods of 0.001 s, but the missed ones are not made up: 5
    // frames give 5 pings.
    f.ticker.invokeRepeating("ping", 0.0f, 0.001f);
    f.world.frames(5);
    ASSERT_EQ(chain.frames.size(), 2u);
    EXPECT_EQ(chain.frames[1], chain.frames[0] + 1);
    EXPECT_EQ(f.ticker.pings, 5) << "a repeat faster than the frame rate fires once a frame";
}
