/*
 * Checks how scenes load, replace one another and fail, and how resources are cached, by running a
 * small test world and reading what its Recorder components write. Recorder::journal is a static
 * pointer to one vector, so component steps, scene events and hooks land in a single ordered
 * record. loadSceneNow finishes within the call, loadScene waits for the next frame, and
 * loadSceneAsync spreads over frames. Earlier loads write to the same record, so a test that
 * studies one change clears it first.
 */
#include "tests/engine/core/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;
using coretest::Recorder;

namespace {
// The destructor's body runs before the members are destroyed, so the static pointer is already
// null when world goes down. world is declared after journal and therefore goes first.
struct Fixture {
    std::vector<std::string> journal;
    coretest::World world{"scene"};
    Fixture() {
        coretest::registerTestTypes();
        Recorder::journal = &journal;
    }
    ~Fixture() { Recorder::journal = nullptr; }
    // Returns the first match, or null when no component has the label. The true argument takes in
    // inactive objects, without which first.hidden could not be found.
    Recorder* recorder(const std::string& label) {
        for (Recorder* r : world.runtime.findObjectsOfType<Recorder>(true)) {
            if (r->label == label) return r;
        }
        return nullptr;
    }
};
} // namespace

TEST(Scene, LoadsObjectsFieldsReferencesAndTemplates) {
    Fixture f;
    ASSERT_TRUE(f.world.runtime.loadSceneNow("First"));
    Recorder* a = f.recorder("first.a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().tag(), "Jugador");
    EXPECT_EQ(a->gameObject().layer(), 8);
    EXPECT_EQ(a->transform().position(), Vector3(1, 2, 3));
    ASSERT_TRUE(a->other);
    EXPECT_EQ(a->other->name(), "Child");

    Recorder* thing = f.recorder("thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->gameObject().name(), "Thing (1)");
    EXPECT_EQ(thing->count, 7) << "the instance patches the template's component";
    ASSERT_TRUE(thing->other) << "references inside the template resolve in its own scope";
    EXPECT_EQ(thing->other->name(), "Inner");
    // One component shows that the patch changed the template's Recorder in place and did not add
    // a second beside it.
    EXPECT_EQ(thing->gameObject().getComponents<Recorder>().size(), 1u);

    EXPECT_FALSE(f.recorder("first.hidden")->gameObject().activeInHierarchy());
}

TEST(Scene, ChangeOrderUnloadsBeforeCreatingAndLoadsBeforeFirstFrames) {
    Fixture f;
    std::vector<std::string>& journal = f.journal;
    f.world.runtime.sceneUnloaded.add([&](const Scene& s) { journal.push_back("unloaded " + s.name); });
    f.world.runtime.sceneLoaded.add([&](const Scene& s) { journal.push_back("loaded " + s.name); });
    ASSERT_TRUE(f.world.runtime.loadSceneNow("Second"));
    GameObject& keeper = f.world.runtime.createObject("keeper");
    f.world.runtime.dontDestroyOnLoad(keeper);
    f.world.frames(1);
    journal.clear();

    SceneManager::loadScene("First");
    EXPECT_EQ(f.world.runtime.activeScene().name, "Second") << "the load waits for the next frame";
    f.world.frames(1);
    // A line that is absent gets the journal's size, above every real index, so it fails wherever
    // it stands on the left of EXPECT_LT. first.a.start stands only on the right, and the count
    // further down shows that it is there.
    auto at = [&](const std::string& line) {
        return std::find(journal.begin(), journal.end(), line) - journal.begin();
    };
    EXPECT_LT(at("second.s.disable"), at("second.s.destroy"));
    EXPECT_LT(at("second.s.destroy"), at("unloaded Second"));
    EXPECT_LT(at("unloaded Second"), at("first.a.awake"));
    EXPECT_LT(at("first.a.enable"), at("loaded First"));
    EXPECT_LT(at("loaded First"), at("first.a.start")) << "the loading frame starts the new scene";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "second.s.update"), 0)
        << "the old scene takes no step in it";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "first.a.start"), 1);
    EXPECT_EQ(f.world.runtime.find("keeper"), &keeper) << "persistent objects survive";
    EXPECT_EQ(f.world.runtime.activeScene().name, "First");
}

TEST(Scene, AsynchronousLoadReportsProgressAndCompletesAtTheStartOfTheNextFrame) {
    Fixture f;
    ASSERT_TRUE(f.world.runtime.loadSceneNow("Second"));
    auto operation = SceneManager::loadSceneAsync("First");
    // With activation withheld, progress may not fall from one frame to the next, and it stands at
    // 0.9 after five.
    operation->allowSceneActivation = false;
    float last = 0.0f;
    for (int i = 0; i < 5; ++i) {
        f.world.frames(1);
        EXPECT_GE(operation->progress(), last);
        last = operation->progress();
    }
    EXPECT_FALSE(operation->isDone());
    EXPECT_NEAR(last, 0.9f, 1e-6f);
    EXPECT_EQ(f.world.runtime.activeScene().name, "Second") << "the old scene stays until activation";
    // Permission alone finishes nothing: the operation is still not done after the next frame, and
    // is done after the one that follows.
    operation->allowSceneActivation = true;
    f.world.frames(1);
    EXPECT_FALSE(operation->isDone());
    f.world.frames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(f.world.runtime.activeScene().name, "First");
}

TEST(Scene, StartupHooksRunOnceBeforeTheFirstCreationSteps) {
    Fixture f;
    int hooks = 0;
    f.world.runtime.addStartupHook([&] {
        ++hooks;
        f.journal.push_back("hook");
    });
    ASSERT_TRUE(f.world.runtime.loadSceneNow("Second"));
    ASSERT_TRUE(f.world.runtime.loadSceneNow("First"));
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(f.journal.front(), "hook");
}

TEST(Scene, AResetRuntimeIsNewAgainPersistentObjectsGoneAndTheNextLoadAFirstOne) {
    Fixture f;
    int hooks = 0;
    f.world.runtime.addStartupHook([&] { ++hooks; });
    ASSERT_TRUE(f.world.runtime.loadSceneNow("Second"));
    GameObject& keeper = f.world.runtime.createObject("Keeper");
    f.world.runtime.dontDestroyOnLoad(keeper);
    // keeper is a plain reference and dangles once reset destroys its object. The Ref turns false
    // instead, which can be tested.
    Ref<GameObject> kept(&keeper);
    f.world.frames(2);
    f.journal.clear();
    f.world.runtime.reset();
    EXPECT_FALSE(kept) << "persistent objects go too";
    EXPECT_TRUE(f.world.runtime.objects().empty());
    EXPECT_FALSE(f.world.runtime.activeScene().isLoaded);
    EXPECT_NE(std::find(f.journal.begin(), f.journal.end(), "second.s.destroy"), f.journal.end())
        << "with their destroy steps";
    ASSERT_TRUE(f.world.runtime.loadSceneNow("Second"));
    // The hook stays registered across the reset: it ran once for the load before it and once for
    // the load after.
    EXPECT_EQ(hooks, 2) << "the next load is a first one";
}

TEST(Scene, BadDataFailsTheLoadNamingWhereAndKeepsTheOldScene) {
    // The second value of a case must be found in exactly one error, the third anywhere in the
    // log. For BadType the first of these names the place, object 'Door', and the other gives the
    // reason, an unknown component type.
    struct Case {
        const char* scene;
        const char* message; // fragments the error must hold
        const char* where;
    };
    const Case cases[] = {
        {"BadSyntax", "BadSyntax.json:3:23", "malformed JSON"},
        {"BadType", "object 'Door'", "unknown component type 'NoSuchThing'"},
        {"BadField", "field 'Recorder.lable'", "Recorder has no field named 'lable'"},
        {"BadRef", "field 'Recorder.other'", "no object 'nobody'"},
        {"BadTemplate", "BadTemplate.json", "template 'Prefabs/Missing' not found"},
        {"NoSuchScene", "NoSuchScene", "not among the game's scenes"},
        {"../scenes/Second", "../scenes/Second", "not among the game's scenes"},
    };
    // At once, at the next frame and over frames: the last two read the file on a worker,
    // whose errors must reach the log as the load's one error all the same.
    enum class Way { Now, NextFrame, Async };
    for (const Case& c : cases) {
        for (Way way : {Way::Now, Way::NextFrame, Way::Async}) {
            // Each of the 7 scenes meets each of the 3 ways in a new world, so no object carries
            // over between the 21 runs.
            Fixture f;
            ASSERT_TRUE(f.world.runtime.loadSceneNow("Second"));
            LogCapture log;
            if (way == Way::Now) {
                EXPECT_FALSE(f.world.runtime.loadSceneNow(c.scene)) << c.scene;
            } else if (way == Way::NextFrame) {
                SceneManager::loadScene(c.scene);
            } else {
                SceneManager::loadSceneAsync(c.scene);
            }
            // Six frames let the two deferred ways read, fail and report. For the immediate way
            // the error is already logged, and the frames must not add another.
            f.world.frames(6);
            EXPECT_EQ(log.errors(c.message), 1) << c.scene << " " << int(way);
            EXPECT_TRUE(log.contains(c.where)) << c.scene << " " << int(way);
            EXPECT_EQ(f.world.runtime.activeScene().name, "Second");
            EXPECT_NE(f.recorder("second.s"), nullptr);
            // Second consists of a single object, so a higher count would mean leftovers of a
            // half-built scene.
            EXPECT_EQ(f.world.runtime.objects().size(), 1u)
                << c.scene << ": nothing of the bad scene is left";
        }
    }
}

TEST(Scene, ARequestForASceneTheGameLacksFailsWhenMadeAndTheSceneStays) {
    Fixture f;
    ASSERT_TRUE(f.world.runtime.loadSceneNow("Second"));
    LogCapture log;
    SceneManager::loadScene("NoSuchScene");
    EXPECT_EQ(log.errors("'NoSuchScene' is not among the game's scenes"), 1)
        << "at the request, not a frame later";
    // A refused request still returns an operation that can be queried. This call logs an error of
    // its own, which makes two.
    EXPECT_FALSE(SceneManager::loadSceneAsync("NoSuchScene")->isDone());
    EXPECT_EQ(log.errors(), 2);
    f.world.frames(5);
    EXPECT_EQ(log.errors(), 2);
    EXPECT_EQ(f.world.runtime.activeScene().name, "Second");
}

TEST(Resources, TemplatesInstantiateWithStepsAndMissingOnesLogOnce) {
    Fixture f;
    LogCapture log;
    auto prefab = Resources::load<Prefab>("Prefabs/Thing");
    ASSERT_TRUE(prefab);
    GameObject* copy = f.world.runtime.instantiate(*prefab, Vector3(0, 1, 0), Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    // Instantiating runs awake and enable within the call. No frame has run yet, so start is not
    // in the list.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"thing.awake", "thing.enable"}));
    EXPECT_EQ(copy->transform().position(), Vector3(0, 1, 0));
    EXPECT_EQ(Resources::load<Prefab>("Prefabs/Missing"), nullptr);
    EXPECT_EQ(Resources::load<Prefab>("Prefabs/Missing"), nullptr);
    EXPECT_EQ(log.errors("Prefabs/Missing"), 1);

    // A dot in a name is part of it, not the start of an extension.
    auto dotted = Resources::load<Prefab>("Prefabs/Thing.v2");
    ASSERT_TRUE(dotted);
    EXPECT_EQ(f.world.runtime.instantiate(*dotted, Vector3(0), Quaternion::identity())->name(), "Thing v2");
}

// A resource forgotten and loaded again is one load on the record, however often: a process that
// rewrites a file between loads (the fuzz targets do, millions of times) keeps a bounded record.
TEST(Resources, AForgottenResourceLoadedAgainIsOneLoadOnTheRecord) {
    Fixture f;
    ResourceCache& cache = f.world.runtime.resources();
    // The record may already hold other loads, so the test measures the increase: four loads of
    // one name, with three forgets between them, add 1.
    const std::size_t before = cache.loadedCount();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Resources::load<Prefab>("Prefabs/Thing"));
        cache.forget("Prefabs/Thing");
    }
    ASSERT_TRUE(Resources::load<Prefab>("Prefabs/Thing"));
    EXPECT_EQ(cache.loadedCount(), before + 1);
}

TEST(Scene, AVariantLoadsFromItsOwnFileUnderTheSceneName) {
    coretest::registerTestTypes();
    std::vector<std::string> journal;
    Recorder::journal = &journal;
    // Variants belong to the options a Runtime is built from, so this test makes its own instead
    // of using Fixture, and has to set and clear the journal itself.
    RuntimeOptions options{SEXTAHORA_SOURCE_DIR "/tests/engine/core/data", coretest::freshFolder("variant"),
                           false};
    // The pair maps the requested name to the file that is read: asking for First creates Second's
    // objects in a scene called First.
    options.sceneVariants = {{"First", "Second"}};
    Runtime runtime(options);
    ASSERT_TRUE(runtime.loadSceneNow("First"));
    EXPECT_EQ(runtime.activeScene().name, "First") << "the variant keeps the name the game asks for";
    EXPECT_NE(std::find(journal.begin(), journal.end(), "second.s.awake"), journal.end())
        << "from the variant's file";
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "first.a.awake"), journal.end());
    ASSERT_TRUE(runtime.loadSceneNow("Second")) << "the variant's own name still loads its file";
    Recorder::journal = nullptr;
    std::filesystem::remove_all(options.persistentDataPath);
}
