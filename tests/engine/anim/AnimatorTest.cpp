/*
 * Steps the animator through fixture controllers in fixed frame times and checks the state,
 * normalized time, pose, parameters and fired events it ends up with. Expected numbers come from
 * counting frames: at 1/60 s a frame, 15 frames are a quarter of a second, so changing a fixture's
 * clip length or transition duration shifts them. Table cases build a fresh world each, while the
 * steps inside one case continue from where the last one stopped. The event tests share one static
 * journal pointer, which has to be set before frames run. The last test writes its own broken data
 * and checks the errors that loading it logs.
 */
#include "AnimWorld.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace engine;

namespace {

// A door with a leaf under it and a handle under the leaf, driven by one animator on the root.
// Members are initialized in declaration order, so the world has to stay first: the references
// below it are made from its runtime.
struct Door {
    animtest::World world{"door"};
    GameObject& object = world.runtime.createObject("Door");
    Transform& leaf = world.runtime.createObject("Leaf").transform();
    Transform& handle = world.runtime.createObject("Handle").transform();
    Animator* animator = nullptr;

    Door() {
        leaf.setParent(&object.transform());
        handle.setParent(&leaf);
        // Set before the animator is added, so that this is the pose a rebind returns to. The 10
        // degrees differ from the yaws the tests expect of the clips (0, 45, 75, 90), so a yaw of
        // 10 can be told apart as the bound pose.
        leaf.setLocalEulerAngles({0, 10, 0}); // the bound pose
        animator = &object.addComponent<Animator>();
        animator->setRuntimeAnimatorController(Resources::load<AnimatorController>("Animators/Door"));
    }
    // While a transition runs this still answers with the state being left: Cerrada holds until
    // the blend into Abrir is complete.
    bool in(const char* state) const { return animator->getCurrentAnimatorStateInfo(0).isName(state); }
    float normalizedTime() const { return animator->getCurrentAnimatorStateInfo(0).normalizedTime; }
    float leafYaw() const { return leaf.localEulerAngles().y; }
};

} // namespace

// The steps of a case share one door, so their frame counts add up: a step of 1 frame, then 13,
// then 1 checks the door at frames 1, 14 and 15.
TEST(Animator, TransitionsFollowConditionsExitTimesAndTriggers) {
    struct Step {
        std::function<void(Animator&)> act;
        int frames; // of 1/60 s
        const char* state;
        bool inTransition;
        float normalizedTime = -1.0f; // negative: not checked
        // Left empty, the parameter is not checked. Both are triggers read back through getBool,
        // where true means set and not yet consumed.
        std::optional<bool> golpe = {}, later = {};
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    auto nothing = [](Animator&) {};
    auto open = [](Animator& a) { a.setInteger("Estado", 1); };
    auto knock = [](Animator& a) { a.setTrigger("Golpe"); };
    // In the first case 15 frames make 0.25 s, the length of the blend, and Abrir already stands
    // at 0.25: its clock ran from the start of the transition, not from its end. Golpe reads 2/60
    // after one frame of 1/60 s, so it lasts half a second. That is why the trigger case runs 1 +
    // 28 frames: frame 29 is the last inside Golpe, frame 30 takes the exit to Cerrada, and the
    // trigger still set is taken on frame 31.
    const Case cases[] = {
        {"a condition starts a timed transition",
         {{open, 1, "Cerrada", true}, {nothing, 13, "Cerrada", true}, {nothing, 1, "Abrir", false, 0.25f}}},
        {"an exit time hands over what is left of the frame",
         {{[](Animator& a) {
               // Abrir lasts 60 frames, so frame 59 stops just short of its end. Eleven more make
               // 70, and the 10 past the end must appear as Abierta's time; a state change that
               // dropped the rest of its frame would show less.
               a.setInteger("Estado", 1);
               a.play("Abrir");
           },
           59, "Abrir", false, 59.0f / 60.0f},
          {nothing, 11, "Abierta", false, 10.0f / 60.0f}}},
        {"an any-state trigger is taken at once and consumed",
         {{knock, 1, "Golpe", false, 2.0f / 60.0f, false}}},
        {"a trigger that cannot be taken stays set until it can",
         {{knock, 1, "Golpe", false, -1.0f, false},
          {knock, 28, "Golpe", false, -1.0f, true},    // no any-state transition into itself
          {nothing, 1, "Cerrada", false, -1.0f, true}, // its exit time: one transition that frame
          {nothing, 1, "Golpe", false, 2.0f / 60.0f, false}}},
        {"a trigger waits for the state that tests it",
         {{[](Animator& a) { a.setTrigger("Later"); }, 10, "Cerrada", false, -1.0f, {}, true},
          {open, 85, "Golpe", false, -1.0f, {}, false}}},
        {"no transition is taken during one",
         {{open, 2, "Cerrada", true}, {knock, 13, "Golpe", false, -1.0f, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Door door;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = c.steps[i];
            step.act(*door.animator);
            door.world.frames(step.frames);
            EXPECT_TRUE(door.in(step.state));
            EXPECT_EQ(door.animator->isInTransition(0), step.inTransition);
            if (step.normalizedTime >= 0.0f) {
                EXPECT_NEAR(door.normalizedTime(), step.normalizedTime, 1e-4f);
            }
            if (step.golpe) {
                EXPECT_EQ(door.animator->getBool("Golpe"), *step.golpe);
            }
            if (step.later) {
                EXPECT_EQ(door.animator->getBool("Later"), *step.later);
            }
        }
    }
}

// A condition at its threshold, an exit time at the state's very start, and a speed below 0.
TEST(Animator, TransitionsAndSpeedAtTheirEdges) {
    // Each case makes its change once, before the first frame, and then runs half a second. A
    // normalized time of 0.5 in the state arrived at therefore also shows that entering it cost no
    // time.
    struct Case {
        const char* name;
        std::function<void(Animator&)> act;
        const char* state;
        float normalizedTime;
    };
    const Case cases[] = {
        {"greater does not hold at its threshold", [](Animator& a) { a.setFloat("Nivel", 0.5f); }, "Baja",
         0.5f},
        {"greater holds just past it", [](Animator& a) { a.setFloat("Nivel", 0.51f); }, "Alta", 0.5f},
        {"an exit time of 0 is taken at the state's start", [](Animator& a) { a.play("Salida"); }, "Baja",
         0.5f},
        {"a speed below 0 holds the state where it is", [](Animator& a) { a.speed = -1.0f; }, "Baja", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animtest::World world("edges");
        Animator& animator = world.runtime.createObject("Gauge").addComponent<Animator>();
        animator.setRuntimeAnimatorController(Resources::load<AnimatorController>("Animators/Edges"));
        c.act(animator);
        world.frames(30); // half a loop of the states' clip
        EXPECT_TRUE(animator.getCurrentAnimatorStateInfo(0).isName(c.state));
        EXPECT_NEAR(animator.getCurrentAnimatorStateInfo(0).normalizedTime, c.normalizedTime, 1e-4f);
    }
}

// Frame counts run on from the change of Estado: 8, then 30, then 90 frames after it, which are
// mid-blend, halfway through the opening, and past its end in Abierta.
TEST(Animator, CurvesPoseChildrenAndBlendThroughATransition) {
    Door door;
    door.world.frames(1);
    EXPECT_NEAR(door.leafYaw(), 0.0f, 1e-3f) << "the closed clip drives the leaf";
    door.animator->setInteger("Estado", 1);
    // The opening turns 90 degrees in a second, so 8 frames bring its own pose to 90 * 8/60 = 12
    // degrees. The blend lasts 15 frames and is at 8/15, which gives 12 * 8/15 = 6.4.
    door.world.frames(8); // 8/15 of the way from 0 to the opening's 12 degrees
    EXPECT_NEAR(door.leafYaw(), 6.4f, 0.05f);
    door.world.frames(22); // half a second into the opening
    EXPECT_NEAR(door.leafYaw(), 45.0f, 0.05f);
    EXPECT_NEAR(door.handle.localPosition().y, 1.0f, 1e-4f);
    door.world.frames(60);
    EXPECT_TRUE(door.in("Abierta"));
    EXPECT_NEAR(door.leafYaw(), 90.0f, 0.05f);
    EXPECT_NEAR(door.handle.localPosition().y, 0.0f, 1e-4f)
        << "a property the state does not drive goes back to its bound value";
}

// At rest the animator only moves its time on; whatever changes its future wakes it, and
// what it shows is the same as if it had been evaluated in full every frame.
TEST(Animator, RestsWhenTimeAloneCannotChangeItAndWakesOnAnyChange) {
    Door door;
    door.world.frames(1);
    EXPECT_TRUE(door.animator->isIdle()) << "closed: a still clip, no condition holds";
    door.world.frames(29);
    EXPECT_NEAR(door.normalizedTime(), 0.5f, 1e-4f) << "its time goes on";

    // The animator is idle here and its state does not change, so this guards against a shortcut
    // that skips writing the pose at rest: the leaf would then stay at 30.
    door.leaf.setLocalEulerAngles({0, 30, 0}); // something else turns the leaf
    door.world.frames(1);
    EXPECT_NEAR(door.leafYaw(), 0.0f, 1e-3f) << "the pose is written again";
    EXPECT_TRUE(door.animator->isIdle());

    // Run in order on the one door above, so each step depends on the state the earlier ones left.
    // With 0 frames the check comes straight after the change, before the animator has been
    // evaluated again.
    struct Step {
        const char* what;
        std::function<void(Animator&)> change;
        int frames;
        bool idle;
        const char* state;
    };
    // Setting a parameter wakes the animator even when the value is the same, and it rests again
    // after one evaluated frame. Golpe has no clip to move anything, yet 11 frames into its 30 it
    // must stay awake for its exit. Estado goes back to 0 before the door closes, since at 1
    // Cerrada would start opening again and would not be idle.
    const Step steps[] = {
        {"a parameter that starts a transition", [](Animator& a) { a.setInteger("Estado", 1); }, 1, false,
         "Cerrada"},
        {"opening: a clip on its way", [](Animator&) {}, 30, false, "Abrir"},
        {"open: a still clip again", [](Animator&) {}, 60, true, "Abierta"},
        {"a parameter set to the value it has", [](Animator& a) { a.setInteger("Estado", 1); }, 0, false,
         "Abierta"},
        {"rests again after a frame", [](Animator&) {}, 1, true, "Abierta"},
        {"a trigger", [](Animator& a) { a.setTrigger("Golpe"); }, 1, false, "Golpe"},
        {"no clip, but an exit time ahead", [](Animator&) {}, 10, false, "Golpe"},
        {"back to closed", [](Animator& a) { a.setInteger("Estado", 0); }, 60, true, "Cerrada"},
        {"a state played", [](Animator& a) { a.play("Abierta"); }, 0, false, "Abierta"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*door.animator);
        door.world.frames(step.frames);
        EXPECT_EQ(door.animator->isIdle(), step.idle);
        EXPECT_TRUE(door.in(step.state));
    }
}

// Resets are checked with no frame in between. That is why a reset door is in Cerrada with the
// leaf at 10 degrees and not at the 0 of the closed clip, which has not been applied yet.
TEST(Animator, RebindAndReactivationResetPoseParametersAndStates) {
    struct Case {
        const char* name;
        std::function<void(Door&)> reset;
        float yawAfter; // at once, before the next frame
    };
    const Case cases[] = {
        {"rebind", [](Door& d) { d.animator->rebind(); }, 10.0f},
        {"deactivated and activated",
         [](Door& d) {
             d.object.setActive(false);
             d.object.setActive(true);
         },
         10.0f},
        {"component disabled and enabled keeps everything",
         [](Door& d) {
             d.animator->setEnabled(false);
             d.animator->setEnabled(true);
         },
         75.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Door door;
        // After 50 frames the opening has turned the leaf 90 * 50/60 = 75 degrees. Later is still
        // set by then, as nothing on the way has consumed it, so a reset has a pose, a number, a
        // trigger and a state to undo.
        door.animator->setInteger("Estado", 1);
        door.animator->setTrigger("Later");
        door.world.frames(50);
        c.reset(door);
        EXPECT_NEAR(door.leafYaw(), c.yawAfter, 0.05f);
        // The expected yaw doubles as the flag for what survives: exactly 10.0f, the bound pose,
        // means a full reset. A new case that resets has to use that same value.
        bool kept = c.yawAfter != 10.0f;
        EXPECT_EQ(door.animator->getInteger("Estado"), kept ? 1 : 0);
        EXPECT_EQ(door.animator->getBool("Later"), kept);
        EXPECT_TRUE(door.in(kept ? "Abrir" : "Cerrada"));
        if (!kept) {
            EXPECT_FLOAT_EQ(door.normalizedTime(), 0.0f);
        }
    }
}

TEST(Animator, PlayKeepsARunningStateUnlessGivenATime) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> play;
        float normalizedTime; // right after, with Abierta half a second in
        const char* state;
    };
    // Playing the running state without a time is no restart; an explicit time, 0 included, moves
    // it there. The new state and time can be read at once, without a frame. A name that matches
    // no state leaves both as they were.
    const Case cases[] = {
        {"same state, no time: goes on", [](Animator& a) { a.play("Abierta"); }, 0.5f, "Abierta"},
        {"same state from 0", [](Animator& a) { a.play("Abierta", 0, 0.0f); }, 0.0f, "Abierta"},
        {"by hash, from a time", [](Animator& a) { a.play(Animator::stringToHash("Abierta"), -1, 0.25f); },
         0.25f, "Abierta"},
        {"another state starts at its beginning", [](Animator& a) { a.play("Abrir"); }, 0.0f, "Abrir"},
        {"unknown state changes nothing", [](Animator& a) { a.play("Nada"); }, 0.5f, "Abierta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Door door;
        door.animator->setInteger("Estado", 1);
        door.animator->play("Abierta");
        // Half a second of a one-second clip, hence the 0.5 expected where the call changes
        // nothing.
        door.world.frames(30);
        c.play(*door.animator);
        EXPECT_TRUE(door.in(c.state));
        EXPECT_NEAR(door.normalizedTime(), c.normalizedTime, 1e-4f);
    }
}

namespace {

// Journals the animation events it receives, with the frame they came in.
class Receiver : public Component {
public:
    // Shared by every receiver and owned by the running test. It must point to a live vector
    // before an event can arrive, because note() writes through it unchecked.
    static inline std::vector<std::string>* journal = nullptr;
    void tick() { note("tick"); }
    void count(int n) { note(fmt::format("count {}", n)); }
    void weight(float w) { note(fmt::format("weight {}", w)); }
    void label(const std::string& text) { note("label " + text); }
    void note(const std::string& what) {
        journal->push_back(fmt::format("{} @{}", what, Time::frameCount()));
    }
    // Clip events find their receiver by these names, so they must match the function names in the
    // clip data.
    static void reflect(Reflector<Receiver>& r) {
        r.method("tick", &Receiver::tick)
            .method("count", &Receiver::count)
            .method("weight", &Receiver::weight)
            .method("label", &Receiver::label);
    }
};

// Matching by prefix leaves out the " @frame" that note() appends, so the same call on different
// frames counts together.
int countOf(const std::vector<std::string>& journal, const std::string& prefix) {
    return int(std::count_if(journal.begin(), journal.end(),
                             [&](const std::string& s) { return s.starts_with(prefix); }));
}

} // namespace

TEST(Animator, EventsFireOnceEachTimePlaybackPassesThem) {
    struct Case {
        const char* name;
        const char* state;
        float speed, dt;
        int frames;
        int ticks, weights, counts, labels;
    };
    // The clip lasts 1 s, with tick at 0, weight at 0.25, count at 0.5 and label at the end. 140
    // frames are 2.33 loops: ticks at 0, 1 and 2 s and weights at 0.25, 1.25 and 2.25 s make 3
    // each, while count and label are passed twice. A single frame of 1/3 s at speed 10 covers
    // 3.33 loops, giving 4, 4, 3 and 3. At speed 100 it covers 33.33: 16 full loops fire, plus the
    // tick and weight of the unfinished one.
    const Case cases[] = {
        {"once, frame by frame", "Once", 1.0f, 1.0f / 60.0f, 120, 1, 1, 1, 1},
        {"looping over loop boundaries", "Loop", 1.0f, 1.0f / 60.0f, 140, 3, 3, 2, 2},
        {"looping, one frame skips three loops", "Loop", 10.0f, 1.0f / 3.0f, 1, 4, 4, 3, 3},
        {"once, one frame skips past the end", "Once", 10.0f, 1.0f / 3.0f, 1, 1, 1, 1, 1},
        {"looping, one frame passes 33 loops: the last 16 and the one it ends in fire", "Loop", 100.0f,
         1.0f / 3.0f, 1, 17, 17, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> journal;
        Receiver::journal = &journal;
        animtest::World world("events");
        GameObject& object = world.runtime.createObject("ticker");
        object.addComponent<Receiver>();
        Animator& animator = object.addComponent<Animator>();
        animator.setRuntimeAnimatorController(Resources::load<AnimatorController>("Animators/Ticker"));
        animator.speed = c.speed;
        animator.play(c.state);
        world.frames(c.frames, c.dt);
        EXPECT_EQ(countOf(journal, "tick"), c.ticks);
        EXPECT_EQ(countOf(journal, "weight 0.5"), c.weights);
        EXPECT_EQ(countOf(journal, "count 7"), c.counts);
        EXPECT_EQ(countOf(journal, "label end"), c.labels);
        // In the cases with long steps everything fires in a single frame, so frame numbers tell
        // something just for the 1/60 s ones. An event at second s arrives on frame 60 * s, except
        // that the one at 0 comes with frame 1.
        if (c.dt < 0.1f) {
            EXPECT_EQ(journal[0], "tick @1");
            EXPECT_EQ(journal[1], "weight 0.5 @15") << "each at the frame playback reaches it";
            EXPECT_EQ(journal[2], "count 7 @30");
            EXPECT_EQ(journal[3], "label end @60");
        }
        Receiver::journal = nullptr;
    }
    // With no component to take the event, playback goes on and one error names the clip, the
    // event, its time and the object. Two frames are run to show that the second does not repeat
    // it.
    animtest::World world("unheard");
    Animator& animator = world.runtime.createObject("mudo").addComponent<Animator>();
    animator.setRuntimeAnimatorController(Resources::load<AnimatorController>("Animators/Ticker"));
    animator.play("Mute");
    LogCapture log;
    world.frames(2);
    EXPECT_EQ(
        log.errors(
            "Animations/Unheard: the event 'nobody' at 0 s has no receiver among the components of 'mudo'"),
        1);
}

// Guards the cost of a frame as well as the count: walking through every loop passed would take
// over a hundred million rounds in these ten frames, so the work has to be bounded by the cap on
// loops fired.
TEST(Animator, TheShortestLoopRunsFastAtAnySpeed) {
    std::vector<std::string> journal;
    Receiver::journal = &journal;
    animtest::World world("shortloop", false);
    world.write("Animators/Fast", R"({"layers": [{"states": [{"name": "A", "clip": "Animations/Fast"}]}]})");
    // 0.001 s is the shortest length the loader accepts; the bad-data test below has a shorter one
    // refused.
    world.write("Animations/Fast",
                R"({"length": 0.001, "loop": true, "events": [{"time": 0, "function": "tick"}]})");
    GameObject& object = world.runtime.createObject("ticker");
    object.addComponent<Receiver>();
    Animator& animator = object.addComponent<Animator>();
    animator.setRuntimeAnimatorController(
        world.runtime.resources().load<AnimatorController>("Animators/Fast"));
    // One frame advances 1e6 / 60, about 16667 s of clip time, and dividing by 0.001 s gives the
    // number of loops.
    animator.speed = 1e6f; // about 1.7e7 loops a frame
    world.frames(10);
    // Each frame fires the capped number of full loops and then the one it ends in, whose tick at
    // time 0 has already been passed.
    EXPECT_EQ(countOf(journal, "tick"), 10 * (Animator::kLoopsFiredPerStep + 1));
    Receiver::journal = nullptr;
}

// A controller is refused as a whole: one bad condition, or a bad clip named by one of its states,
// makes the load return null and not a controller with a part left out.
TEST(AnimatorData, BadControllersAndClipsAreOneClearErrorAndNull) {
    struct Case {
        const char* name;
        const char* controller; // a controller naming the clip "Animations/Clip"
        const char* clip;
        // Part of the expected message, matched inside the full text. Positions count from 1, so
        // "transition 1" is the first in the list.
        const char* error; // where, and what
    };
    const char* goodClip = R"({"length": 1})";
    // Several cases sit right at a limit: two keys both at 0.5 s show that equal times are refused
    // as well as falling ones, and the event at 2 s lies beyond a clip of 1 s. A transition needs
    // no bad value to be refused; having neither condition nor exit time is enough.
    const Case cases[] = {
        {"condition on an unknown parameter",
         R"({"layers": [{"name": "Base", "states": [{"name": "A", "transitions": [
             {"to": "A", "conditions": [{"parameter": "Nope", "mode": "if"}]}]}]}]})",
         goodClip,
         "object 'Base/A, transition 1, condition 1', field 'parameter': no parameter named 'Nope'"},
        {"a mode that does not fit the parameter",
         R"({"parameters": [{"name": "n", "type": "int"}], "layers": [{"name": "Base", "states": [{"name": "A",
             "transitions": [{"to": "A", "conditions": [{"parameter": "n", "mode": "if"}]}]}]}]})",
         goodClip, "field 'mode': 'if' does not apply to the parameter 'n'"},
        {"an unknown destination",
         R"({"layers": [{"name": "Base", "states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]}]})",
         goodClip, "object 'Base/A, transition 1', field 'to': no state named 'B' in this layer"},
        {"a transition that can never be taken",
         R"({"layers": [{"name": "Base", "states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})",
         goodClip, "a transition needs a condition or an exit time"},
        {"an unknown key", R"({"layers": [{"name": "Base", "states": [{"name": "A", "loops": true}]}]})",
         goodClip, "object 'Base/state 1', field 'loops': unknown key"},
        {"a state whose clip is bad",
         R"({"layers": [{"states": [{"name": "A", "clip": "Animations/Clip"}]}]})",
         R"({"length": 1, "events": [{"time": 2, "function": "f"}]})",
         "object 'event 1', field 'time': an event lies within the clip's length"},
        {"keys out of order", R"({"layers": [{"states": [{"name": "A", "clip": "Animations/Clip"}]}]})",
         R"({"length": 1, "curves": [{"path": "x", "property": "localPosition",
             "keys": [{"time": 0.5, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 0, 0]}]}]})",
         "field 'time': keys go in increasing time"},
        {"a clip shorter than the shortest",
         R"({"layers": [{"states": [{"name": "A", "clip": "Animations/Clip"}]}]})",
         R"({"length": 1e-10, "loop": true})", "field 'length': a clip lasts at least 0.001 s"},
        {"an unknown property", R"({"layers": [{"states": [{"name": "A", "clip": "Animations/Clip"}]}]})",
         R"({"length": 1, "curves": [{"property": "colour", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
         "unknown property 'colour'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animtest::World world("baddata", false);
        world.write("Animators/Bad", c.controller);
        // Written for every case, though some controllers name no clip and never load it; their
        // error comes from the controller itself.
        world.write("Animations/Clip", c.clip);
        LogCapture log;
        EXPECT_EQ(world.runtime.resources().load<AnimatorController>("Animators/Bad"), nullptr);
        EXPECT_EQ(log.errors(c.error), 1) << (log.lines().empty() ? "" : log.lines().front().text);
        // The errors that mention a .json file must be as many as all the errors logged, so one
        // without its file name makes the two counts differ.
        EXPECT_EQ(log.errors(".json"), log.errors()) << "every error names its file";
    }
}
