/*
 * Writes scenes and templates as JSON into a data folder made for the test, loads them through a
 * real Runtime and checks the result: either the objects and their values, or one logged error
 * with the earlier scene left standing. Loader does the setup, and a test adds its scenes before
 * asking the runtime for them by name. Each LogCapture is opened after any setup load, so its
 * counts cover only the loads under test. The later tests step loadSceneAsync frame by frame and
 * hold it against what loadSceneNow gives.
 */
#include "tests/engine/core/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/JsonFile.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// A component with the field kinds whose ranges the loader checks.
class Gauge : public Behaviour {
public:
    // The values run from 0 to 2, so a "mode" of 3 is the first one refused.
    enum class Mode { Off, Slow, Fast };
    // Single bits that may be joined: 6 is Right | Up and loads, while 8 is a bit no flag has and
    // is refused.
    enum class Flags { None = 0, Left = 1, Right = 2, Up = 4 };
    float range = 1.0f;
    Mode mode = Mode::Off;
    Flags flags = Flags::None;
    PersistentCalls calls;
    std::shared_ptr<Prefab> prefab;
    // Empty on purpose of the data: the "calls" cases need a method that is registered under this
    // name, not one that does anything.
    void ping() {}
    // The names given here are the keys in the scene's JSON, and errors repeat them after the
    // type, as in 'Gauge.range'.
    static void reflect(Reflector<Gauge>& r) {
        r.field("range", &Gauge::range).field("mode", &Gauge::mode).field("flags", &Gauge::flags);
        r.field("prefab", &Gauge::prefab);
        r.field("calls", &Gauge::calls).method("ping", &Gauge::ping);
    }
};

// A component that points at a template, as a data field.
class Spawner : public Behaviour {
public:
    std::shared_ptr<Prefab> prefab;
    static void reflect(Reflector<Spawner>& r) { r.field("prefab", &Spawner::prefab); }
};

// The core test data with scenes and templates of a test's own.
struct Loader {
    std::filesystem::path root = coretest::freshFolder("loader-data");
    std::filesystem::path folder = coretest::freshFolder("loader");
    // Declared last, so it is destroyed first, while the two paths above still exist. It stays
    // null until the constructor has written the data.
    std::unique_ptr<Runtime> runtime;

    // The types are registered and the shared data copied before the runtime is made. Scenes that
    // a test writes afterwards are still found, because the tests add them to a runtime that
    // already exists.
    Loader() {
        coretest::registerTestTypes();
        TypeRegistry::add<Gauge>("Gauge");
        TypeRegistry::add<Spawner>("Spawner");
        std::filesystem::copy(SEXTAHORA_SOURCE_DIR "/tests/engine/core/data", root,
                              std::filesystem::copy_options::recursive);
        // The shortest cycle, a template whose child is itself. Ping and Pong below make the cycle
        // of two.
        write("Resources/Prefabs/Self.json",
              R"({"name": "Self", "children": [{"template": "Prefabs/Self"}]})");
        write("Resources/Prefabs/Ping.json",
              R"({"name": "Ping", "children": [{"template": "Prefabs/Pong"}]})");
        write("Resources/Prefabs/Pong.json",
              R"({"name": "Pong", "children": [{"template": "Prefabs/Ping"}]})");
        write("Resources/Prefabs/Broken.json", R"({"name": "Broken",)");
        write("Resources/Prefabs/List.json", "[1]");
        // Eight templates each holding eight of the next: 8^8 objects from a few lines.
        for (int level = 0; level < 8; ++level) {
            // Level 0 writes M0, whose eight children all name M1, and so on to M7, whose children
            // name M8. The files stay tiny; only expanding them makes the 16,777,216 leaves, far
            // past the limit of 100000 objects.
            std::string eight = R"({"template": "Prefabs/M)" + std::to_string(level + 1) + R"("})";
            for (int i = 1; i < 8; ++i)
                eight += R"(, {"template": "Prefabs/M)" + std::to_string(level + 1) + R"("})";
            write("Resources/Prefabs/M" + std::to_string(level) + ".json",
                  R"({"name": "M", "children": [)" + eight + "]}");
        }
        // The leaf that ends the chain. M0 to M8 is nine levels, well under the 48 allowed, so it
        // is the number of objects and not their depth that refuses M0.
        write("Resources/Prefabs/M8.json", R"({"name": "Hoja"})");
        runtime = std::make_unique<Runtime>(RuntimeOptions{root, folder, false});
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk when
    // this returns. It makes no folders: the one the file goes into must already be there.
    void write(const std::string& file, const std::string& text) const { std::ofstream(root / file) << text; }
    // Takes the inside of the list, one object or several with commas between them, and adds the
    // wrapper around it. Malformed text passes through as it is.
    void scene(const std::string& name, const std::string& objects) const {
        write("scenes/" + name + ".json", R"({"objects": [)" + objects + "]}");
    }
};

// All the openings come first and then all the closings: nested(2, "[", "]") gives "[[]]".
std::string nested(int levels, const std::string& open, const std::string& close) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

// A chain of objects named N, each the only child of the one before, the innermost with an empty
// list. Every object costs two levels of JSON, its braces and its list.
std::string children(int levels) {
    return nested(levels, R"({"name": "N", "children": [)", "]}");
}

} // namespace

TEST(ObjectLoader, HostileDataFailsTheLoadWithOneErrorAndKeepsTheOldScene) {
    struct Case {
        const char* name;
        std::string objects;
        const char* where; // fragments the one error holds
        const char* what;
    };
    // Left open inside the component, so each case adds one field and then closes the component,
    // the list and the object with "}]}".
    const std::string gauge = R"({"name": "G", "components": [{"type": "Gauge", )";
    // Several cases sit just past a limit. 1e309 is too big for a double and 1e39 for a float, but
    // 3e38 fits a float and is refused by the narrower range of a position or scale. 49 nested
    // objects are one too many for the limit of 48; with the scene's wrapper they take 100 levels
    // of JSON, under the reader's 128, so the object limit is the one met. 5000 objects pass the
    // reader's limit first, and the error names the file instead of an object.
    const Case cases[] = {
        {"Overflow", R"({"name": "A", "position": [0, 1e309, 0]})", "field 'position'", "1e309"},
        {"NameType", R"({"name": 5})", "field 'name'", "expected a string"},
        {"NameObject", R"({"name": {"a": 1}})", "field 'name'", "expected a string"},
        {"HugePosition", R"({"name": "A", "position": [3e38, 0, 0]})", "object 'A', field 'position'",
         "lies outside"},
        {"HugeScale", R"({"name": "A", "scale": [1, 1, -3e38]})", "object 'A', field 'scale'",
         "lies outside"},
        {"HugeFloat", gauge + R"("range": 1e39}]})", "field 'Gauge.range'", "lies outside"},
        {"EnumOutside", gauge + R"("mode": 99999999999}]})", "field 'Gauge.mode'", "not one of the values"},
        {"EnumPastLast", gauge + R"("mode": 3}]})", "field 'Gauge.mode'", "not one of the values"},
        {"FlagOutside", gauge + R"("flags": 8}]})", "field 'Gauge.flags'", "not one of the values"},
        {"CallComponentType", gauge + R"("calls": [{"target": null, "component": 7, "method": "ping"}]}]})",
         "field 'Gauge.calls'", "expected a string"},
        {"CallDynamicType",
         gauge +
             R"("calls": [{"target": null, "component": "Gauge", "method": "ping", "dynamic": "yes"}]}]})",
         "field 'Gauge.calls'", "expected a boolean"},
        {"CallArgument",
         gauge + R"("calls": [{"target": null, "component": "Gauge", "method": "ping", "arg": 1e300}]}]})",
         "field 'Gauge.calls'", "lies outside"},
        {"IntTooBig", R"({"name": "R", "components": [{"type": "Recorder", "count": 99999999999}]})",
         "field 'Recorder.count'", "does not fit"},
        {"SelfTemplate", R"({"template": "Prefabs/Self"})", "Self.json",
         "template 'Prefabs/Self' includes itself"},
        {"MutualTemplates", R"({"template": "Prefabs/Ping"})", "Pong.json", "includes itself"},
        {"DeepJson", children(5000), "DeepJson.json", "nested deeper than"},
        {"DeepObjects", children(50), "object 'N'", "nested deeper than 48 levels"},
        {"DeepObjectsByOne", children(49), "object 'N'", "nested deeper than 48 levels"},
        {"LongTemplate", R"({"template": "Prefabs/)" + std::string(300, 'a') + R"("})", "LongTemplate.json",
         "not found"},
        {"MissingTemplate", R"({"template": "Prefabs/Nowhere"})", "MissingTemplate.json",
         "template 'Prefabs/Nowhere' not found"},
        {"BrokenTemplate", R"({"name": "Holder", "children": [{"template": "Prefabs/Broken"}]})",
         "Broken.json:1:", "template 'Prefabs/Broken' could not be loaded: "},
        {"ListTemplate", R"({"template": "Prefabs/List"})", "List.json", "a template holds one object"},
        {"TooManyObjects", R"({"template": "Prefabs/M0"})", "Prefabs/M",
         "more than 100000 objects, templates included"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loader loader;
        loader.scene(c.name, c.objects);
        // Gives the refused load a scene to leave in place. It comes before the LogCapture, so
        // nothing it logs is counted.
        ASSERT_TRUE(loader.runtime->loadSceneNow("Second"));
        LogCapture log;
        EXPECT_FALSE(loader.runtime->loadSceneNow(c.name));
        EXPECT_EQ(log.errors(), 1);
        EXPECT_EQ(log.errors(c.what), 1);
        // With one error in all, a count of 1 for each fragment means that the same line holds
        // both the place and the reason.
        EXPECT_EQ(log.errors(c.where), 1);
        EXPECT_EQ(loader.runtime->activeScene().name, "Second");
        EXPECT_EQ(loader.runtime->objects().size(), 1u) << "nothing of the bad scene is left";
    }
}

TEST(ObjectLoader, ARefusedSceneSaysOnlyWhyAndItsMissingAssetsAreSaidWhenItLoads) {
    Loader loader;
    // Stops before the object's last brace, so one scene can add an unknown key to it and the
    // other just closes it.
    const std::string gauge =
        R"({"name": "G", "components": [{"type": "Gauge", "prefab": "Prefabs/Nowhere"}])";
    loader.scene("Refused", gauge + R"(, "bogus": 1})");
    loader.scene("Kept", gauge + "}");
    LogCapture log;
    EXPECT_FALSE(loader.runtime->loadSceneNow("Refused"));
    // The missing prefab is in this scene too, yet only the unknown key may be reported.
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(log.errors("unknown key 'bogus'"), 1);
    EXPECT_TRUE(loader.runtime->loadSceneNow("Kept"));
    EXPECT_EQ(log.errors("The resource 'Prefabs/Nowhere' could not be found"), 1)
        << "the asset is read again, and its error said, once the scene loads";
    EXPECT_EQ(log.errors(), 2);
}

TEST(ObjectLoader, FilesAndNamesBeyondTheLimitsAreRefused) {
    Loader loader;
    // The name alone fills the limit, so the JSON around it takes the file over, whatever the
    // limit is set to.
    loader.write("scenes/Big.json",
                 R"({"objects": [{"name": ")" + std::string(kMaxDataFileBytes, 'x') + R"("}]})");
    LogCapture log;
    EXPECT_FALSE(loader.runtime->loadSceneNow("Big"));
    EXPECT_EQ(log.errors("larger than"), 1);
    // Common file systems allow 255 bytes in a name. The lookup must answer false for a longer
    // one, not let a file system exception out.
    EXPECT_FALSE(loader.runtime->loadSceneNow(std::string(300, 'a')))
        << "a --scene too long for the file system";
    EXPECT_EQ(log.errors("not among the game's scenes"), 1);
}

TEST(ObjectLoader, ValuesWithinTheLimitsLoad) {
    Loader loader;
    // The far side of the refused cases: 48 nested objects is exactly the limit, mode 2 is the
    // last value, and flags 6 is no single enumerator but a union of two.
    loader.scene("Fine", R"({"name": "G", "position": [100000, -5, 0.5], "components": [{"type": "Gauge",)"
                         R"( "range": 1000000, "mode": 2, "flags": 6}]}, )" +
                             children(48));
    LogCapture log;
    ASSERT_TRUE(loader.runtime->loadSceneNow("Fine"));
    auto* gauge = loader.runtime->findObjectOfType<Gauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->range, 1e6f);
    EXPECT_EQ(gauge->mode, Gauge::Mode::Fast);
    EXPECT_EQ(int(gauge->flags), 6) << "a union of flags";
    EXPECT_EQ(log.errors(), 0);
}

// Whatever the path's form (absolute, climbing out through "..", or a link inside the
// resources that points out), it is one error naming the file, object and field, and the
// scene is refused; what lies outside is never read.
TEST(ObjectLoader, AResourcePathThatLeavesTheResourcesIsRefused) {
    struct Case {
        const char* name;
        std::string objects;
        const char* field;
    };
    const std::string outside = coretest::freshFolder("loader-outside").string();
    std::ofstream(outside + "/Thing.json") << R"({"name": "Outside"})";
    // Being inside the data folder is not enough: "Prefabs/../../scenes/Second" climbs from
    // Resources/Prefabs to the data root and then into scenes, which exists but is not under
    // Resources. "/Prefabs/Thing" is refused for its leading slash, although "Prefabs/Thing"
    // loads. The last case goes through a component, so the error has to name the component's
    // field.
    const Case cases[] = {
        {"Absolute", R"({"name": "A", "template": ")" + outside + R"(/Thing"})", "template"},
        {"AbsoluteInside", R"({"name": "A", "template": "/Prefabs/Thing"})", "template"},
        {"Climbing", R"({"name": "A", "template": "../../loader-outside/Thing"})", "template"},
        {"ClimbingFromBelow", R"({"name": "A", "template": "Prefabs/../../scenes/Second"})", "template"},
        {"LinkedFolder", R"({"name": "A", "template": "Linked/Thing"})", "template"},
        {"LinkedFile", R"({"name": "A", "template": "Prefabs/Out"})", "template"},
        {"AssetField", R"({"name": "A", "components": [{"type": "Spawner", "prefab": "Linked/Thing"}]})",
         "Spawner.prefab"},
    };
    // At once, and over frames, where a worker reads ahead the files the scene names.
    auto load = [](Loader& loader, const std::string& scene, bool async) {
        // A load at once answers for itself; the rest of the lambda works out the same answer for
        // a load over frames.
        if (!async) return loader.runtime->loadSceneNow(scene);
        auto operation = loader.runtime->loadSceneAsync(scene);
        for (int frame = 0; frame < 6; ++frame)
            loader.runtime->frame(1.0f / 60.0f);
        // An operation is done when its load was refused as well, so the active scene's name is
        // what tells success. One still unfinished after the six frames counts as a failure.
        return operation->isDone() && loader.runtime->activeScene().name == scene;
    };
    for (bool async : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (async ? " over frames" : " at once"));
            Loader loader;
            // The links are made after the Loader, whose constructor sets up the folders they go
            // into, and again for every case because each has its own Loader.
            std::filesystem::create_directory_symlink(outside, loader.root / "Resources/Linked");
            std::filesystem::create_symlink(outside + "/Thing.json",
                                            loader.root / "Resources/Prefabs/Out.json");
            loader.scene(c.name, c.objects);
            LogCapture log;
            EXPECT_FALSE(load(loader, c.name, async));
            EXPECT_EQ(log.errors(), 1);
            EXPECT_EQ(log.errors("leaves " + (loader.root / "Resources").string()), 1);
            EXPECT_EQ(log.errors(std::string(c.name) + ".json, object 'A', field '" + c.field + "'"), 1);
            // The name is written only in the file outside, so finding it would mean that file had
            // been read and built.
            EXPECT_EQ(loader.runtime->find("Outside"), nullptr);
        }
        // The counterpart that must load: a "." in a path does not leave the resources, and
        // neither does a plain path in a component's field.
        Loader loader;
        loader.scene("Inside", R"({"name": "A", "template": "Prefabs/./Thing"},
                           {"name": "B", "components": [{"type": "Spawner", "prefab": "Prefabs/Thing"}]})");
        LogCapture log;
        EXPECT_TRUE(load(loader, "Inside", async));
        EXPECT_EQ(log.errors(), 0);
    }
}

namespace {
// names("R", 2) gives {"name": "R0"}, {"name": "R1"}. The comma goes before every node but the
// first, so the text can be put straight into a list.
std::string names(const std::string& prefix, int count) {
    std::string nodes;
    for (int i = 0; i < count; ++i)
        nodes += (i ? R"(, {"name": ")" : R"({"name": ")") + prefix + std::to_string(i) + R"("})";
    return nodes;
}

// The active scene's objects in creation order, each with its parent.
std::vector<std::string> sceneObjects(const Runtime& runtime) {
    std::vector<std::string> lines;
    for (const auto& object : runtime.objects()) {
        // The runtime's list can also hold objects of a scene still being built, so only those
        // with the active scene's handle count.
        if (object->sceneHandle() != runtime.activeScene().handle) continue;
        const Transform* parent = object->transform().parent();
        // With the parent in each line, comparing two lists checks the names, the order and the
        // hierarchy together.
        lines.push_back(object->name() + " in " + (parent ? parent->gameObject().name() : "the scene"));
    }
    return lines;
}
} // namespace

// An asynchronous load builds its objects a share a frame before it switches: a node's
// children, a template and a reference across those frames come out as a load at once
// makes them, and until the switch no find and no step meets them.
TEST(ObjectLoader, AnAsynchronousLoadBuildsItsObjectsUnseenInTheFramesBeforeItsSwitch) {
    // First refers to Last by id, the final node, so the reference has to hold across the frames
    // of the build. The last raw string uses the delimiter j because "Thing (1)" contains a
    // parenthesis and quote that would end a plain one.
    const std::string wide = R"({"name": "First", "components": [{"type": "Recorder", "label": "wide.first",
                                 "other": "last"}]},
                               {"name": "Parent", "children": [)" +
                             names("C", 600) + R"(]}, )" + names("R", 200) +
                             R"j(, {"template": "Prefabs/Thing", "name": "Thing (1)"},
                               {"name": "Last", "id": "last"})j";
    std::vector<std::string> journal;
    Loader atOnce;
    atOnce.scene("Wide", wide);
    ASSERT_TRUE(atOnce.runtime->loadSceneNow("Wide"));
    const std::vector<std::string> expected = sceneObjects(*atOnce.runtime);
    // First, Parent, 600 children, 200 roots and Last are 803, and the template adds its two
    // objects.
    ASSERT_EQ(expected.size(), 805u);

    Loader loader;
    loader.scene("Wide", wide);
    Runtime& runtime = *loader.runtime;
    ASSERT_TRUE(runtime.loadSceneNow("Second"));
    runtime.frame(1.0f / 60.0f);
    const std::size_t before = runtime.objects().size();
    // A static pointer to a local vector. It is cleared after the loop, and the loop uses only
    // EXPECT, since an ASSERT returning early would leave it dangling.
    coretest::Recorder::journal = &journal;
    auto operation = runtime.loadSceneAsync("Wide");
    std::vector<std::size_t> built;
    // The bound of 8 ends the test with a failure when a load never finishes, where waiting on
    // isDone alone would hang.
    while (!operation->isDone() && built.size() < 8) {
        runtime.frame(1.0f / 60.0f);
        // The frame that switches is not recorded, so built holds only frames in which the old
        // scene was still active.
        if (operation->isDone()) break;
        built.push_back(runtime.objects().size() - before);
        // buildingScene must turn true in the very frame that makes the first object, not when the
        // load is asked for.
        EXPECT_EQ(runtime.buildingScene(), built.back() > 0);
        EXPECT_EQ(runtime.find("First"), nullptr);
        EXPECT_EQ(runtime.findObjectsOfType<coretest::Recorder>(true).size(), 1u) << "only the old scene's";
        EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                                [](const std::string& line) { return !line.starts_with("second."); }),
                  0)
            << "no step of the new scene has run";
    }
    coretest::Recorder::journal = nullptr;
    ASSERT_TRUE(operation->isDone());
    ASSERT_EQ(built.size(), 4u) << "three frames of progress, then one waiting for the switch";
    EXPECT_EQ(built[0] + built[1], 0u) << "the first two leave the file to its reader";
    EXPECT_GT(built[2], 0u);
    // The counts run 0, 0, some, 805: the last frame before the switch has nothing left to build.
    EXPECT_EQ(built[3], expected.size()) << "all built before the frame that switches";
    EXPECT_FALSE(runtime.buildingScene());
    EXPECT_EQ(sceneObjects(runtime), expected);
    auto* first = runtime.find("First")->getComponent<coretest::Recorder>();
    ASSERT_TRUE(first && first->other);
    EXPECT_EQ(first->other->name(), "Last");
}

// An error met in a frame before the switch stops the build and is said at the switch, once,
// as a load at once says it. What the build logged is dropped with it, and only the build's
// own loads are forgotten: not what the old scene loaded, or logged, between its frames.
TEST(ObjectLoader, AnErrorMetBeforeTheSwitchIsSaidAtItAndForgetsOnlyTheBuildsLoads) {
    Loader loader;
    // The faulty object comes after 601 others, so the build needs a second frame to reach it. The
    // missing prefab just before it gives the refused build a load, and an error, that must be
    // dropped.
    loader.scene("LateBad", names("R", 600) + R"(, {"name": "G", "components": [{"type": "Gauge",
                   "prefab": "Prefabs/Nowhere"}]}, {"name": "Bad", "bogus": 1})");
    Runtime& runtime = *loader.runtime;
    ASSERT_TRUE(runtime.loadSceneNow("Second"));
    LogCapture log;
    auto operation = runtime.loadSceneAsync("LateBad");
    for (int frame = 0; frame < 4; ++frame) {
        runtime.frame(1.0f / 60.0f);
        EXPECT_EQ(log.errors(), 0) << "frame " << frame;
        if (frame == 2) { // between the build's two frames
            // Loaded by the running game, not by the build, which never names this template.
            // Dropping the build's loads must therefore leave it cached.
            ASSERT_TRUE(Resources::load<Prefab>("Prefabs/Thing"));
            Log::warning("between the frames of a load");
            EXPECT_TRUE(log.contains("between the frames of a load")) << "not held with the build's lines";
        }
    }
    // The fourth frame has met the error, but the operation stays open and silent until the fifth,
    // where the switch would have been.
    EXPECT_FALSE(operation->isDone());
    runtime.frame(1.0f / 60.0f);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(log.errors("LateBad.json, object 'Bad', field 'bogus'"), 1);
    EXPECT_EQ(runtime.activeScene().name, "Second");
    EXPECT_EQ(runtime.objects().size(), 1u) << "nothing of the refused scene is left";
    // Asks with loaded and not load, which would fetch a forgotten template again and hide the
    // loss.
    EXPECT_NE(runtime.resources().loaded<Prefab>("Prefabs/Thing"), nullptr);

    loader.scene("Kept", R"({"name": "G", "components": [{"type": "Gauge", "prefab": "Prefabs/Nowhere"}]})");
    EXPECT_TRUE(runtime.loadSceneNow("Kept"));
    EXPECT_EQ(log.errors("The resource 'Prefabs/Nowhere' could not be found"), 1)
        << "the refused build's load was forgotten, so its error is said when a scene keeps it";
}
