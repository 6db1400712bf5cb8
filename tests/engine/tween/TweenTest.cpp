/*
 * Steps tweens and sequences through a real Runtime in frames of 1/8 s and compares the animated
 * value after each frame with one worked out by hand. Value supplies the getter and setter that a
 * tween drives and counts its callbacks, so movement and notifications are checked together. The
 * tests go from ease curves through timing, sequences, kills and lost targets to routines that
 * await a tween and the Transform shortcuts. Ticks happen only inside runtime.frame, so nothing
 * moves between calls to frames, except when a kill completes a tween.
 */
#include "engine/tween/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

using namespace engine;

namespace {

// Frames of 1/8 s, so that tween times add up exactly.
constexpr float kFrame = 0.125f;

// runtime comes first because object is created in it. The process id in the data folder's name
// keeps test processes that run at the same time apart.
struct World {
    Runtime runtime{
        RuntimeOptions{SEXTAHORA_DATA_DIR, std::filesystem::temp_directory_path() /
                                               ("sextahora-tween-test-" + std::to_string(::getpid()))}};
    GameObject& object = runtime.createObject("target");

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            runtime.frame(kFrame);
    }
};

// A float with a target, and counts of the callbacks a tween on it made.
struct Value {
    float v = 0.0f;
    int completes = 0, kills = 0, updates = 0;

    // The getter lets the tween read its starting value by itself, so only the end is passed.
    // Linear is set here to keep expected values simple, and a test may set another ease on the
    // returned handle.
    Tween to(float end, float duration, Object* target) {
        return Tween::to<float>([this] { return v; }, [this](float x) { v = x; }, end, duration, target)
            .setEase(Ease::Linear)
            .onComplete([this] { ++completes; })
            .onKill([this] { ++kills; })
            .onUpdate([this] { ++updates; });
    }
};

class Waiter : public Behaviour {
public:
    // Stays at -1 if the awaited tween never lets the routine go on, which matches no expected
    // frame.
    int resumedAtFrame = -1;
    Routine waitFor(Tween tween) {
        co_await tween;
        resumedAtFrame = int(Time::frameCount());
    }
};

} // namespace

TEST(TweenEase, EveryEaseRunsFromZeroToOneThroughItsCurve) {
    struct Case {
        Ease ease;
        // For a power ease this is easy to work out: InQuad gives 0.5 * 0.5 = 0.25 and OutQuad
        // mirrors it as 1 - 0.25 = 0.75. Back and elastic leave the range from 0 to 1 on the way,
        // hence the negative values and those above 1.
        float half; // the value at 0.5
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
        {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
        {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
        {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
        {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    // Ties the table to the enum, with InOutBounce as its last value: an ease added before it
    // without a row here makes the sizes differ.
    ASSERT_EQ(std::size(cases), std::size_t(Ease::InOutBounce) + 1);
    for (const Case& c : cases) {
        // The ends are compared exactly, not within a tolerance, so that a finished tween lands on
        // its end value and not beside it.
        EXPECT_EQ(evaluate(c.ease, 0.0f), 0.0f) << int(c.ease);
        EXPECT_EQ(evaluate(c.ease, 1.0f), 1.0f) << int(c.ease);
        EXPECT_NEAR(evaluate(c.ease, 0.5f), c.half, 1e-5f) << int(c.ease);
        // In-out eases are the in ease squeezed into the first half; elastic and back in-out
        // swing longer and further.
        if (c.half == 0.5f && c.ease != Ease::Linear && c.ease != Ease::InOutElastic &&
            c.ease != Ease::InOutBack) {
            // Subtracting 2 relies on the enum listing In, Out and InOut of a curve in that order.
            // InOutQuad at 0.25 must equal InQuad at 0.5 halved, 0.125. Linear also has 0.5 as its
            // half but no In ease two places before it, so the condition leaves it out.
            EXPECT_NEAR(evaluate(c.ease, 0.25f), evaluate(Ease(int(c.ease) - 2), 0.5f) / 2.0f, 1e-5f)
                << int(c.ease);
        }
    }
}

TEST(TweenTiming, DelayAndLoopsWithRestartAndYoyo) {
    struct Case {
        const char* what;
        std::function<void(Tween&)> setup;
        std::vector<float> frames; // the value after each frame of 1/8 s
        // Also decides the expected completions: a tween still active at the end has completed 0
        // times, a finished one exactly once, whatever its number of loops.
        bool activeAfter;
    };
    // One loop is 4 frames. With restarting loops the boundary belongs to the next loop, so frame
    // 4 reads 0 and only the last loop shows 1. A yoyo turns round there and reads 1. On the way
    // back the eased curve is mirrored, not started afresh: InQuad in frame 5 gives 0.75 * 0.75 =
    // 0.5625.
    const std::vector<Case> cases = {
        {"once", [](Tween&) {}, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}, false},
        {"delay: starts after it",
         [](Tween& t) { t.setDelay(0.25f); },
         {0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f},
         false},
        {"two loops restarting",
         [](Tween& t) { t.setLoops(2); },
         {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f},
         false},
        {"two loops yoyo end where they began",
         [](Tween& t) { t.setLoops(2, LoopType::Yoyo); },
         {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f},
         false},
        {"endless yoyo",
         [](Tween& t) { t.setLoops(-1, LoopType::Yoyo); },
         {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f},
         true},
        {"delay once, not per loop",
         [](Tween& t) { t.setDelay(0.125f).setLoops(2); },
         {0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f},
         false},
        {"the ease applies to each loop, mirrored on the way back",
         [](Tween& t) { t.setLoops(2, LoopType::Yoyo).setEase(Ease::InQuad); },
         {0.0625f, 0.25f, 0.5625f, 1.0f, 0.5625f, 0.25f, 0.0625f, 0.0f},
         false},
    };
    for (const Case& c : cases) {
        World world;
        Value value;
        Tween tween = value.to(1.0f, 0.5f, &world.object);
        c.setup(tween);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            world.frames();
            EXPECT_FLOAT_EQ(value.v, c.frames[i]) << c.what << ", frame " << i + 1;
        }
        EXPECT_EQ(tween.isActive(), c.activeAfter) << c.what;
        EXPECT_EQ(value.completes, c.activeAfter ? 0 : 1) << c.what;
    }
}

TEST(TweenTiming, UnscaledTweensRunAtTimeScaleZero) {
    struct Case {
        float timeScale;
        bool unscaled;
        // Two frames are 0.25 s, so a tween of 1 s reaches 0.25. At time scale 0.5 it gets half of
        // that, 0.125, unless it is unscaled.
        float after; // two frames of a tween from 0 to 1
        float duration = 1.0f;
    };
    const Case cases[] = {{1.0f, false, 0.25f},
                          {0.0f, false, 0.0f},
                          {0.0f, true, 0.25f},
                          {0.5f, false, 0.125f},
                          {0.5f, true, 0.25f},
                          // A tween of no length ends on its first frame, stopped clock or not.
                          {1.0f, false, 1.0f, 0.0f},
                          {0.0f, false, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        World world;
        world.runtime.clock().timeScale = c.timeScale;
        Value value;
        value.to(1.0f, c.duration, nullptr).setUpdate(c.unscaled);
        world.frames(2);
        std::string what = "time scale " + std::to_string(c.timeScale) + (c.unscaled ? ", unscaled" : "") +
                           ", " + std::to_string(c.duration) + " s";
        EXPECT_FLOAT_EQ(value.v, c.after) << what;
        // The only cases that reach 1 are those of zero duration, so the end value also tells
        // whether a completion is due.
        EXPECT_EQ(value.completes, c.after == 1.0f ? 1 : 0) << what;
    }
}

TEST(TweenSequence, AppendJoinInsertIntervalAndCallback) {
    World world;
    Value x, y, z, w;
    int called = 0, completed = 0;
    Sequence s = Tween::sequence();
    // append places a tween at the end of what is there, join starts it together with the one
    // added before, and insert uses an absolute time. z ends at 0.75 s, inside the 1 s already
    // filled, so the interval still runs from 1 to 1.25 s and the callback falls at 1.25 s, in
    // frame 10.
    s.append(x.to(1.0f, 0.5f, nullptr))           // x: 0 to 0.5
        .join(y.to(1.0f, 0.25f, nullptr))         // y: 0 to 0.25
        .append(x.to(2.0f, 0.5f, nullptr))        // x again, 0.5 to 1, from where the first left it
        .insert(0.25f, z.to(1.0f, 0.5f, nullptr)) // z: 0.25 to 0.75
        .join(w.to(1.0f, 0.25f, nullptr))         // w: with the insert, 0.25 to 0.5
        .appendInterval(0.25f)
        .appendCallback([&] { ++called; })
        .onComplete([&] { ++completed; });

    struct Frame {
        float x, y, z, w;
        int called;
    };
    // Frame 5 gives x as 1.25, which shows that the second x tween took its start when its turn
    // came: from 1 to 2, a quarter of the way. Had it read 0 when it was made, x would be 0.5.
    // Frame 9 lies in the interval, where nothing moves.
    const Frame frames[] = {
        {0.25f, 0.5f, 0.0f, 0.0f, 0}, {0.5f, 1.0f, 0.0f, 0.0f, 0},   {0.75f, 1.0f, 0.25f, 0.5f, 0},
        {1.0f, 1.0f, 0.5f, 1.0f, 0},  {1.25f, 1.0f, 0.75f, 1.0f, 0}, {1.5f, 1.0f, 1.0f, 1.0f, 0},
        {1.75f, 1.0f, 1.0f, 1.0f, 0}, {2.0f, 1.0f, 1.0f, 1.0f, 0},   {2.0f, 1.0f, 1.0f, 1.0f, 0},
        {2.0f, 1.0f, 1.0f, 1.0f, 1},
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        world.frames();
        const Frame& f = frames[i];
        EXPECT_FLOAT_EQ(x.v, f.x) << "frame " << i + 1;
        EXPECT_FLOAT_EQ(y.v, f.y) << "frame " << i + 1;
        EXPECT_FLOAT_EQ(z.v, f.z) << "frame " << i + 1;
        EXPECT_FLOAT_EQ(w.v, f.w) << "frame " << i + 1;
        EXPECT_EQ(called, f.called) << "frame " << i + 1;
        // The sequence counts as active up to the frame of its last callback, not just to the end
        // of its last tween.
        EXPECT_EQ(s.isActive(), i + 1 < std::size(frames)) << "frame " << i + 1;
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(x.completes, 2); // each x tween once
    EXPECT_EQ(y.completes + z.completes + w.completes, 3);
}

TEST(TweenSequence, RestartLoopsSetEverythingBack) {
    // A pulse out and back, twice; and a second value that only moves late in each loop.
    World world;
    Value scale{1.0f}, other;
    Sequence s = Tween::sequence();
    // Each loop lasts 0.5 s, the two scale tweens in a row, and other moves only in the second
    // half. The two loops fill the 8 frames below.
    s.append(scale.to(2.0f, 0.25f, nullptr))
        .append(scale.to(1.0f, 0.25f, nullptr))
        .join(other.to(1.0f, 0.25f, nullptr))
        .setLoops(2);
    // At the loop boundary both are back at their start.
    const float expected[][2] = {{1.5f, 0.0f}, {2.0f, 0.0f}, {1.5f, 0.5f}, {1.0f, 0.0f},
                                 {1.5f, 0.0f}, {2.0f, 0.0f}, {1.5f, 0.5f}, {1.0f, 1.0f}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        world.frames();
        EXPECT_FLOAT_EQ(scale.v, expected[i][0]) << "frame " << i + 1;
        EXPECT_FLOAT_EQ(other.v, expected[i][1]) << "frame " << i + 1;
    }
    EXPECT_FALSE(s.isActive());
}

TEST(TweenKill, WithAndWithoutCompleting) {
    struct Case {
        const char* what;
        std::function<void(Tween&)> setup;
        // Receives the target as well as the tween, so that one table covers kills through the
        // handle and kills by target.
        std::function<void(Tween&, Object&)> kill;
        float value;
        int completes;
    };
    auto byHandle = [](bool complete) { return [complete](Tween& t, Object&) { t.kill(complete); }; };
    // Tween::kill returns how many it killed, and here exactly one tween is on the target.
    auto byTarget = [](bool complete) {
        return [complete](Tween&, Object& target) { EXPECT_EQ(Tween::kill(&target, complete), 1); };
    };
    auto none = [](Tween&) {};
    // The kill comes after 2 of 4 frames, so without completing the value stays at 0.5. Completing
    // goes to the end of all loops: a yoyo pair finishes back at 0. An endless loop has no last
    // one, so it finishes the loop it is in, at 1.
    const std::vector<Case> cases = {
        {"kill stops where it is", none, byHandle(false), 0.5f, 0},
        {"kill completing jumps to the end", none, byHandle(true), 1.0f, 1},
        {"completing a yoyo pair ends at the start", [](Tween& t) { t.setLoops(2, LoopType::Yoyo); },
         byHandle(true), 0.0f, 1},
        {"completing an endless loop ends one loop", [](Tween& t) { t.setLoops(-1); }, byHandle(true), 1.0f,
         1},
        {"completing before the delay ends", [](Tween& t) { t.setDelay(5.0f); }, byHandle(true), 1.0f, 1},
        {"by target", none, byTarget(false), 0.5f, 0},
        {"by target completing", none, byTarget(true), 1.0f, 1},
    };
    for (const Case& c : cases) {
        World world;
        Value value;
        Tween tween = value.to(1.0f, 0.5f, &world.object);
        c.setup(tween);
        world.frames(2);
        c.kill(tween, world.object);
        EXPECT_FALSE(tween.isActive()) << c.what;
        float atKill = value.v;
        // Four more frames would carry a surviving tween to its end, so an unchanged value shows
        // that it was really dropped.
        world.frames(4);
        EXPECT_FLOAT_EQ(value.v, atKill) << c.what << ": nothing moves after the kill";
        EXPECT_FLOAT_EQ(value.v, c.value) << c.what;
        EXPECT_EQ(value.completes, c.completes) << c.what;
        // onKill runs once whether or not the kill completes the tween, so it can serve as the one
        // place that hears of every kill tested here.
        EXPECT_EQ(value.kills, 1) << c.what;
    }
}

TEST(TweenKill, ByTargetStopsTheSequencesHoldingOne) {
    World world;
    GameObject& other = world.runtime.createObject("other");
    Value a, b, c;
    int sequenceKills = 0;
    Sequence s = Tween::sequence();
    // The two tweens have different targets, so a kill on world.object matches only b directly.
    s.append(a.to(1.0f, 1.0f, &other)).join(b.to(1.0f, 1.0f, &world.object)).onKill([&] { ++sequenceKills; });
    Tween alone = c.to(1.0f, 1.0f, &other);
    world.frames(2);

    // The result is 1 because the sequence is killed as one unit. a goes with it and stays at 2 /
    // 8 = 0.25, while c has the same target as a but stands alone and reaches 4 / 8 = 0.5.
    EXPECT_EQ(Tween::kill(&world.object), 1);
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(sequenceKills, 1);
    world.frames(2);
    EXPECT_FLOAT_EQ(a.v, 0.25f) << "the sequence's other tween stops too";
    EXPECT_FLOAT_EQ(c.v, 0.5f) << "a tween elsewhere runs on";
    EXPECT_TRUE(alone.isActive());

    // Inside a sequence a tween is only controlled through it.
    LogCapture log;
    Sequence held = Tween::sequence();
    Tween inner = a.to(2.0f, 1.0f, nullptr);
    // From here on the sequence owns inner. The kill below through the inner handle logs an error
    // and changes nothing.
    held.append(inner);
    inner.kill();
    EXPECT_TRUE(inner.isActive());
    EXPECT_EQ(log.errors("killed with its sequence"), 1);
}

TEST(TweenTarget, DestroyedTargetKillsItsTweensSilently) {
    World world;
    GameObject& doomed = world.runtime.createObject("doomed");
    GameObject& kept = world.runtime.createObject("kept");
    Value value, inSequence, keptValue;
    // The targets differ on purpose: two tweens are tied to the Transform and one to the
    // GameObject itself, and destroying the object has to end them all.
    Tween moving = tween::move(doomed.transform(), {4, 0, 0}, 1.0f);
    Tween plain = value.to(1.0f, 1.0f, &doomed.transform());
    Sequence s = Tween::sequence();
    // The sequence's kill is added to value.kills, so the single sum below covers its callback
    // too.
    s.append(keptValue.to(1.0f, 1.0f, &kept)).join(inSequence.to(1.0f, 1.0f, &doomed)).onKill([&] {
        ++value.kills;
    });
    world.frames(2);
    EXPECT_TRUE(moving.isActive() && plain.isActive() && s.isActive());

    // destroy only marks the object, and it still exists while the next frame runs. The tweens
    // therefore step a third time, which is why keptValue ends at 3 / 8 = 0.375.
    world.runtime.destroy(doomed);
    world.frames();   // destroyed at the end of this frame
    plain.kill(true); // before the tween step has dropped it: still nothing runs
    world.frames();
    EXPECT_FALSE(moving.isActive());
    EXPECT_FALSE(plain.isActive());
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(value.completes + value.kills + inSequence.completes + inSequence.kills, 0)
        << "no callback runs";
    // Taken after the tweens are gone, so any update during the ten frames that follow would
    // change the count.
    int updates = value.updates;
    world.frames(10);
    EXPECT_EQ(value.updates, updates);
    EXPECT_FLOAT_EQ(keptValue.v, 0.375f) << "a sequence dies whole";
}

TEST(TweenRoutine, AwaitingResumesOnCompletionOrKill) {
    struct Case {
        const char* what;
        std::function<void(Tween&, GameObject& target)> end; // after frame 2
        // The wait is tested before tweens step, so a tween that ends in frame 4 frees the routine
        // in frame 5, while a kill between frames 2 and 3 is seen in frame 3. A target destroyed
        // at the end of frame 3 has its tween dropped in frame 4, and the routine resumes in frame
        // 5.
        int resumedAtFrame;                                  // routines test their wait at the frame after
    };
    const std::vector<Case> cases = {
        {"completed at frame 4", [](Tween&, GameObject&) {}, 5},
        {"killed", [](Tween& t, GameObject&) { t.kill(); }, 3},
        {"killed completing", [](Tween& t, GameObject&) { t.kill(true); }, 3},
        {"its target destroyed at the end of frame 3", [](Tween&, GameObject& target) { destroy(target); },
         5},
    };
    for (const Case& c : cases) {
        World world;
        GameObject& target = world.runtime.createObject("target");
        Value value;
        Tween tween = value.to(1.0f, 0.5f, &target);
        // The waiter sits on world.object and not on the target, because destroying a routine's
        // owner would drop the routine before it could resume.
        auto& waiter = world.object.addComponent<Waiter>();
        waiter.startRoutine(waiter.waitFor(tween));
        world.frames(2);
        c.end(tween, target);
        world.frames(4);
        EXPECT_EQ(waiter.resumedAtFrame, c.resumedAtFrame) << c.what;
    }
}

TEST(TweenTransform, ShortcutsAndTheirPaths) {
    using Read = Vector3 (Transform::*)() const;
    struct Case {
        const char* what;
        std::function<Tween(Transform&)> make;
        Read read;
        // The values after 2 and 4 frames of a tween of 0.5 s, that is at half time and at its
        // end.
        Vector3 half, end;
    };
    const Read position = &Transform::position, local = &Transform::localPosition,
               scale = &Transform::localScale, euler = &Transform::localEulerAngles;
    using V = Vector3;
    const std::vector<Case> cases = {
        {"move in the world", [](auto& t) { return tween::move(t, V(2, 0, 0), 0.5f); }, position,
         V(1.5f, 0.5f, 0), V(2, 0, 0)},
        {"local move", [](auto& t) { return tween::localMove(t, V(0, 3, 0), 0.5f); }, local, V(0, 1.5f, 0),
         V(0, 3, 0)},
        {"scale", [](auto& t) { return tween::scale(t, V(3), 0.5f); }, scale, V(2), V(3)},
        {"turns the short way", [](auto& t) { return tween::localRotate(t, V(0, 60, 0), 0.5f); }, euler,
         V(0, 20, 0), V(0, 60, 0)},
        {"punch and back", [](auto& t) { return tween::punchScale(t, V(0.5f), 0.5f, 1); }, scale, V(1.5f),
         V(1)},
        {"springs past the start", [](auto& t) { return tween::punchPosition(t, V(0, 1, 0), 0.5f, 8, 0.5f); },
         local, V(0, -1.0f / 3.0f, 0), V(0)},
    };
    for (const Case& c : cases) {
        World world;
        GameObject& parent = world.runtime.createObject("parent");
        parent.transform().setPosition({1, 1, 0});
        // With false the child keeps its local position of zero and so stands at (1, 1, 0) in the
        // world. Moving it to (2, 0, 0) passes (1.5, 0.5, 0) halfway. A move in local space would
        // give other numbers, so the two shortcuts cannot be confused.
        world.object.transform().setParent(&parent.transform(), false);
        // Starting at 340 makes the short way to 60 lead across 360: 80 degrees forward, with 340
        // + 40 = 380, read as 20, at half time. Plain interpolation of the numbers would pass 200.
        world.object.transform().setLocalEulerAngles({0, 340, 0});
        c.make(world.object.transform()).setEase(Ease::Linear);
        world.frames(2);
        Vector3 half = (world.object.transform().*c.read)();
        world.frames(2);
        Vector3 end = (world.object.transform().*c.read)();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(half[i], c.half[i], 1e-3f) << c.what << ", axis " << i;
            EXPECT_NEAR(end[i], c.end[i], 1e-3f) << c.what << ", axis " << i;
        }
    }
}

TEST(TweenTransform, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    World world;
    // A fixed seed repeats the same random shake in each run, so the limits below do not pass or
    // fail by chance.
    Random::seed(7);
    Transform& t = world.object.transform();
    // The starting angle is not zero, so the test can tell a shake around the start from one
    // around no rotation at all.
    t.setLocalEulerAngles({0, 0, 10});
    Quaternion start = t.localRotation();
    tween::shakeRotation(t, 1.0f, {0, 0, 20}, 10, 90.0f, true).setEase(Ease::Linear);
    float largest = 0.0f, late = 0.0f;
    for (int i = 0; i < 8; ++i) {
        world.frames();
        // Taking out the start leaves only what the shake added, in the object's own axes.
        // deltaAngle then turns an angle such as 359 into -1, so small swings to either side count
        // as small.
        Vector3 offset = math::eulerAngles(math::inverse(start) * t.localRotation());
        EXPECT_NEAR(math::deltaAngle(0, offset.x), 0.0f, 1e-3f);
        EXPECT_NEAR(math::deltaAngle(0, offset.y), 0.0f, 1e-3f);
        float z = std::abs(math::deltaAngle(0, offset.z));
        EXPECT_LE(z, 20.0f + 1e-3f);
        largest = std::max(largest, z);
        // The tween lasts 1 s, or 8 frames, so this keeps the largest swing of the last two, to be
        // compared with the largest overall.
        if (i >= 6) late = std::max(late, z);
    }
    EXPECT_GT(largest, 5.0f) << "it shakes";
    EXPECT_LT(late, largest) << "and fades out";
    EXPECT_LT(math::angle(t.localRotation(), start), 1e-2f);
}
