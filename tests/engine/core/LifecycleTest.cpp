/*
 * Pins down when components receive their steps, when destruction takes effect, and what finds
 * return as a scene changes. Recorders write each step as "label.step" to a shared journal; a test
 * acts on the runtime, runs frames, then takes the lines so far and compares them whole, so an
 * extra step fails just as a missing one does. The find tests compare pointers and their order
 * instead, and run a frame after destroying something, before they look again.
 */
#include "TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using coretest::Recorder;

namespace {

// Connects the recorders' static journal pointer to this object's lines for one test. Tests
// declare it before their World, so the World is destroyed first and steps recorded during its
// teardown still have a vector to go to.
struct Journal {
    std::vector<std::string> lines;
    Journal() {
        coretest::registerTestTypes();
        Recorder::journal = &lines;
    }
    ~Journal() { Recorder::journal = nullptr; }
    // Leaves the journal empty, so each check sees just the steps since the previous take.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

// On an active object, awake and enable run inside addComponent, before the label is set, and are
// recorded under the default "r". On an inactive object they come later and carry the given label.
Recorder& addRecorder(GameObject& object, const std::string& label) {
    auto& r = object.addComponent<Recorder>();
    r.label = label;
    return r;
}

// Spawns another object from its own update, once.
class Spawner : public Behaviour {
public:
    Recorder* spawned = nullptr;
    void update() override {
        // Without this guard every update would create another child. The child's recorder keeps
        // its default label, "r".
        if (spawned) return;
        GameObject& o = gameObject().runtime().createObject("child");
        spawned = &o.addComponent<Recorder>();
    }
};

} // namespace

TEST(Lifecycle, StepsRunInTheEngineOrder) {
    Journal journal;
    coretest::World world;
    GameObject& object = world.runtime.createObject("a");
    Recorder& r = object.addComponent<Recorder>(); // label is set after awake and enable ran
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"r.awake", "r.enable"}));
    r.label = "a";
    // 0.02 s is enough for one fixed step. The tests that pass 0.0f get no "fixed" line.
    world.runtime.frame(0.02f);
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"a.start", "a.fixed", "a.update", "a.late"}));
    world.runtime.destroy(object);
    EXPECT_TRUE(journal.take().empty()) << "destruction waits for the end of the frame";
    // Destruction is still pending, so the reference must read as alive.
    EXPECT_TRUE(Ref<Recorder>(&r));
    world.runtime.frame(0.0f);
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"a.disable", "a.destroy"}))
        << "and takes no more steps";
}

TEST(Lifecycle, ObjectsCreatedDuringAFrameStartOnTheNext) {
    Journal journal;
    coretest::World world;
    auto& spawner = world.runtime.createObject("spawner").addComponent<Spawner>();
    world.runtime.frame(0.0f);
    ASSERT_NE(spawner.spawned, nullptr);
    // The child woke inside the spawner's update, yet it gets neither start nor update in that
    // same frame.
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"r.awake", "r.enable"}));
    world.runtime.frame(0.0f);
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"r.start", "r.update", "r.late"}));
}

TEST(Lifecycle, InactiveObjectsWaitForActivationAndDisabledComponentsForEnable) {
    Journal journal;
    coretest::World world;
    GameObject& object = world.runtime.createObject("a");
    // Deactivated before the recorder is added, so even awake is held back.
    object.setActive(false);
    addRecorder(object, "x");
    world.runtime.frame(0.0f);
    EXPECT_TRUE(journal.take().empty());

    object.setActive(true); // creation steps run inside the call
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"x.awake", "x.enable"}));
    object.getComponent<Recorder>()->setEnabled(false);
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"x.disable"}));
    world.runtime.frame(0.0f);
    EXPECT_TRUE(journal.take().empty()) << "no first-frame step while disabled";
    object.getComponent<Recorder>()->setEnabled(true);
    world.runtime.frame(0.0f);
    // Awake isn't repeated on enabling. Start comes now because the component was disabled during
    // the only earlier frame in which it could have run.
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"x.enable", "x.start", "x.update", "x.late"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesTheSubtree) {
    Journal journal;
    coretest::World world;
    GameObject& parent = world.runtime.createObject("p");
    GameObject& child = world.runtime.createObject("c");
    child.transform().setParent(&parent.transform());
    addRecorder(child, "c");
    // Discards the awake and enable steps of the setup.
    journal.take();
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched; it is inactive through its parent, and so comes back with
    // the parent below.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"c.disable"}));
    world.runtime.frame(0.0f);
    EXPECT_TRUE(journal.take().empty());
    parent.setActive(true);
    // No start yet: no frame has run since the child became active again.
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"c.enable"}));
}

TEST(Lifecycle, AnObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    struct Case {
        const char* name;
        bool active;
        std::vector<std::string> steps;
    } cases[] = {
        {"woken, it is disabled and destroyed", true, {"r.awake", "r.enable", "a.disable", "a.destroy"}},
        {"never active, it never woke and takes no destroy step", false, {}},
    };
    for (const Case& c : cases) {
        Journal journal;
        coretest::World world;
        GameObject& object = world.runtime.createObject("a");
        object.setActive(c.active);
        addRecorder(object, "a");
        world.runtime.destroy(object);
        world.runtime.frame(0.0f);
        EXPECT_EQ(journal.take(), c.steps) << c.name;
    }
}

TEST(Lifecycle, RefReadsNullOnceItsTargetIsDestroyed) {
    coretest::World world;
    GameObject& object = world.runtime.createObject("a");
    Ref<GameObject> toObject = &object;
    Ref<Transform> toTransform = &object.transform();
    // Destroyed after a delay of 0.5 s: the reference holds at 0.4 s and must be null by 15 * 0.04
    // = 0.6 s. Both checks stay well clear of the limit, so rounding can't decide them.
    world.runtime.destroy(object, 0.5f);
    world.frames(10, 0.04f); // 0.4 s
    EXPECT_TRUE(toObject);
    world.frames(5, 0.04f);
    EXPECT_FALSE(toObject);
    // The transform goes with its object, so a reference to it turns null as well.
    EXPECT_FALSE(toTransform);
    EXPECT_EQ(toObject.get(), nullptr);
}

TEST(Lifecycle, FindByTypeSeesDerivedActiveObjectsInCreationOrder) {
    coretest::World world;
    auto& first = world.runtime.createObject("1").addComponent<Recorder>();
    GameObject& hidden = world.runtime.createObject("2");
    hidden.addComponent<Recorder>();
    hidden.setActive(false);
    auto& third = world.runtime.createObject("3").addComponent<Recorder>();
    EXPECT_EQ(world.runtime.findObjectOfType<Behaviour>(), &first);
    EXPECT_EQ(world.runtime.findObjectsOfType<Recorder>(), (std::vector<Recorder*>{&first, &third}));
    // Passing true also counts the component on the inactive object.
    EXPECT_EQ(world.runtime.findObjectsOfType<Recorder>(true).size(), 3u);
}

TEST(Lifecycle, FindWithTagIsTheFirstActiveTaggedObjectInCreationOrder) {
    coretest::World world;
    GameObject& hidden = world.runtime.createObject("hidden");
    GameObject& first = world.runtime.createObject("first");
    GameObject& second = world.runtime.createObject("second");
    for (GameObject* object : {&hidden, &first, &second})
        object->setTag("Jugador");
    hidden.setActive(false);
    // The hidden object has the tag and was created first, but it is inactive and so passed over.
    EXPECT_EQ(world.runtime.findWithTag("Jugador"), &first);
    EXPECT_EQ(world.runtime.findGameObjectsWithTag("Jugador"), (std::vector<GameObject*>{&first, &second}));
    first.setTag("Untagged");
    EXPECT_EQ(world.runtime.findWithTag("Jugador"), &second);
    second.setActive(false);
    EXPECT_EQ(world.runtime.findWithTag("Jugador"), nullptr);
}

// Each change below must show in the next find, active-only or not.
TEST(Lifecycle, FindByTypeFollowsEveryChange) {
    Journal journal;
    coretest::World world;
    Runtime& runtime = world.runtime;
    GameObject& early = runtime.createObject("early");
    GameObject& late = runtime.createObject("late");
    auto& lateRecorder = late.addComponent<Recorder>();
    Recorder* earlyRecorder = nullptr;
    // Steps build on each other: each is applied to the state the previous one left. The expected
    // results are functions because earlyRecorder is null until the first step sets it.
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::function<Recorder*()> active, any;
    };
    std::vector<Step> steps{
        {"a component on an earlier object", [&] { earlyRecorder = &early.addComponent<Recorder>(); },
         [&] { return earlyRecorder; }, [&] { return earlyRecorder; }},
        {"the earlier object deactivated", [&] { early.setActive(false); }, [&] { return &lateRecorder; },
         [&] { return earlyRecorder; }},
        {"the earlier object active again", [&] { early.setActive(true); }, [&] { return earlyRecorder; },
         [&] { return earlyRecorder; }},
        {"the earlier object under an inactive parent",
         [&] {
             // Both objects are now inactive, the early one through its parent, so an active-only
             // find has nothing to return. Including inactive ones, the early object still comes
             // first: order follows creation, not the hierarchy.
             late.setActive(false);
             early.transform().setParent(&late.transform());
         },
         [] { return nullptr; }, [&] { return earlyRecorder; }},
        {"the earlier object back at the root", [&] { early.transform().setParent(nullptr); },
         [&] { return earlyRecorder; }, [&] { return earlyRecorder; }},
        {"its component destroyed",
         [&] {
             runtime.destroy(*earlyRecorder);
             // The frame completes the destruction. From here earlyRecorder points at a destroyed
             // component, and no later step reads it.
             world.frames(1);
         },
         [] { return nullptr; }, [&] { return &lateRecorder; }},
        {"the later object active again", [&] { late.setActive(true); }, [&] { return &lateRecorder; },
         [&] { return &lateRecorder; }},
    };
    // Asked before any change, so that the first step has to alter an answer already given.
    EXPECT_EQ(runtime.findObjectOfType<Recorder>(), &lateRecorder);
    for (auto& step : steps) {
        step.apply();
        EXPECT_EQ(runtime.findObjectOfType<Recorder>(), step.active()) << step.change;
        EXPECT_EQ(runtime.findObjectOfType<Recorder>(true), step.any()) << step.change;
    }
}

// Finds read components by class; a base type gathers several classes, in creation order
// of the objects, then in order on each object, however late a component was added.
TEST(Lifecycle, FindByBaseTypeKeepsCreationOrderAcrossClasses) {
    coretest::World world;
    Runtime& runtime = world.runtime;
    GameObject& first = runtime.createObject("first");
    auto& middle = runtime.createObject("middle").addComponent<Spawner>();
    auto& last = runtime.createObject("last").addComponent<Recorder>();
    EXPECT_EQ(runtime.findObjectOfType<Behaviour>(), &middle);
    // Added after the components on the other two objects, yet found first, because its object was
    // created first.
    auto& lateOnFirst = first.addComponent<Recorder>();
    auto& lateOnMiddle = middle.gameObject().addComponent<Recorder>();
    EXPECT_EQ(runtime.findObjectOfType<Behaviour>(), &lateOnFirst);
    EXPECT_EQ(runtime.findObjectsOfType<Behaviour>(),
              (std::vector<Behaviour*>{&lateOnFirst, &middle, &lateOnMiddle, &last}));
    EXPECT_EQ(runtime.findObjectsOfType<Recorder>(),
              (std::vector<Recorder*>{&lateOnFirst, &lateOnMiddle, &last}));
}

// A type first looked for while a class has no components left must still see that class's next one.
TEST(Lifecycle, FindByTypeSeesAClassThatComesBackAfterItsLastComponentWent) {
    coretest::World world;
    Runtime& runtime = world.runtime;
    GameObject& object = runtime.createObject("a");
    runtime.destroy(object.addComponent<Recorder>());
    world.frames(1);
    // This is the first find for Behaviour, made while no component of that type is left.
    EXPECT_EQ(runtime.findObjectOfType<Behaviour>(), nullptr);
    auto& again = object.addComponent<Recorder>();
    EXPECT_EQ(runtime.findObjectOfType<Behaviour>(), &again);
    EXPECT_EQ(runtime.findObjectsOfType<Behaviour>(true), (std::vector<Behaviour*>{&again}));
}

namespace {
// Unrelated to Component. Its virtual destructor makes it polymorphic, so a dynamic_cast can reach
// it from a component that also derives from it.
struct Shape {
    virtual ~Shape() = default;
};
class Square : public Behaviour, public Shape {};
} // namespace

TEST(Lifecycle, GetComponentAnswersByDynamicTypeInComponentOrder) {
    coretest::World world;
    GameObject& object = world.runtime.createObject("a");
    auto& square = object.addComponent<Square>();
    auto& first = object.addComponent<Recorder>();
    auto& second = object.addComponent<Recorder>();
    // The same questions are put twice, so an answer remembered from the first pass has to match a
    // fresh one.
    for (const char* pass : {"first asked", "asked again"}) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(object.getComponent<Transform>(), &object.transform());
        EXPECT_EQ(object.getComponent<Behaviour>(), &square) << "a base finds the first derived";
        EXPECT_EQ(object.getComponent<Recorder>(), &first);
        // The cast gives the address of the Shape part inside Square, which can differ from the
        // address of the Behaviour part.
        EXPECT_EQ(object.getComponent<Shape>(), static_cast<Shape*>(&square))
            << "an interface beside Component";
        EXPECT_EQ(object.getComponent<Spawner>(), nullptr);
        EXPECT_EQ(object.getComponents<Behaviour>(), (std::vector<Behaviour*>{&square, &first, &second}));
        EXPECT_EQ(object.getComponents<Shape>().size(), 1u);
    }
    world.runtime.destroy(first);
    world.frames(1);
    // The answer from before the destruction must not linger: the second recorder moves up to
    // first place.
    EXPECT_EQ(object.getComponent<Recorder>(), &second);
    EXPECT_EQ(object.getComponents<Recorder>(), (std::vector<Recorder*>{&second}));
}

namespace {
// Two levels below Behaviour, so a find for Spawner has to look past the component's exact class.
class Circle : public Spawner {};
} // namespace

// A class on one line of bases answers from that line, a class of two bases by a cast: each
// find sees exactly the classes that are its type.
TEST(Lifecycle, FindByTypeSeesEveryClassThatIsTheType) {
    coretest::World world;
    Runtime& runtime = world.runtime;
    auto& recorder = runtime.createObject("recorder").addComponent<Recorder>();
    auto& circle = runtime.createObject("circle").addComponent<Circle>();
    auto& square = runtime.createObject("square").addComponent<Square>();
    EXPECT_EQ(runtime.findObjectsOfType<Behaviour>(), (std::vector<Behaviour*>{&recorder, &circle, &square}));
    EXPECT_EQ(runtime.findObjectsOfType<Spawner>(), (std::vector<Spawner*>{&circle}));
    EXPECT_EQ(runtime.findObjectsOfType<Circle>(), (std::vector<Circle*>{&circle}));
    EXPECT_EQ(runtime.findObjectsOfType<Square>(), (std::vector<Square*>{&square}));
    EXPECT_EQ(runtime.findObjectOfType<Shape>(), static_cast<Shape*>(&square));
    // Each object has a transform, so the first object created supplies the answer.
    EXPECT_EQ(runtime.findObjectOfType<Transform>(), &recorder.transform());
    EXPECT_EQ(runtime.findObjectOfType<Recorder>(), &recorder);
}
