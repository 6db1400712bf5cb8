/*
 * Drives the input system with scripted events and checks what game code reads through Input after
 * each frame: axes, keys, touches, typed text and compositions. World puts a ScriptedInput behind
 * the runtime, and its frame method stamps events with the current time, adds them and runs one
 * frame. The steps of a table run in one world, so each starts from the state the one before left.
 * The replay tests write or load JSON files, swap in a backend of their own and then call the
 * runtime's frame directly.
 */
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/JsonFile.h"
#include "tests/support/ComposingInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

using namespace engine;

namespace {

// The process id keeps test runs at the same time apart. The folder is not emptied, so each test
// writes its file before reading it.
std::filesystem::path tempFolder() {
    auto folder =
        std::filesystem::temp_directory_path() / ("sextahora-input-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

// A runtime whose input comes from a script; frame(events) plays the events in that frame.
struct World {
    Runtime runtime{RuntimeOptions{SEXTAHORA_DATA_DIR, tempFolder()}};
    // Owned by the input system. It is valid only while that backend stays set, so a test that
    // sets another one must not call frame.
    ScriptedInput* script;

    World() {
        auto backend = std::make_unique<ScriptedInput>();
        // The plain pointer has to be taken before the move leaves the unique_ptr empty.
        script = backend.get();
        runtime.system<InputSystem>().setBackend(std::move(backend));
    }
    void frame(std::vector<InputEvent> events = {}, float dt = 0.1f) {
        for (InputEvent& e : events) {
            // Events are stamped with the time at which the coming frame starts, so they are due
            // in it whatever time they were made with.
            e.time = runtime.clock().unscaledTime;
            script->add(e);
        }
        runtime.frame(dt);
    }
};

// The time 0 given here does not matter, since World::frame replaces it.
InputEvent press(const char* key) {
    return InputEvent::press(0, key);
}
InputEvent release(const char* key) {
    return InputEvent::release(0, key);
}

// Reads the keys from its update, as game code does.
class KeyReader : public Behaviour {
public:
    // One entry for each update, so a test can tell in which frames the key went down.
    std::vector<bool> downs;
    void update() override { downs.push_back(Input::getKeyDown("e")); }
};

} // namespace

TEST(InputAxes, KeysSmoothWithSensitivityGravityAndSnap) {
    struct Step {
        const char* what;
        std::vector<InputEvent> events;
        float horizontal, raw;
        float timeScale = 1.0f;
    };
    // A frame lasts 0.1 s, so 3 per second is a step of 0.3. From 0.9 the next step would give 1.2
    // and is held at 1. Pressing the opposite key at 0.4 gives -0.3, since the value drops to 0
    // first; without the snap it would be 0.1.
    const std::vector<Step> steps = {
        {"d held rises at 3 per second", {press("d")}, 0.3f, 1.0f},
        {"real time drives it, also at time scale 0", {}, 0.6f, 1.0f, 0.0f},
        {"", {}, 0.9f, 1.0f},
        {"and stops at 1", {}, 1.0f, 1.0f},
        {"released it falls at 3 per second", {release("d")}, 0.7f, 0.0f},
        {"", {}, 0.4f, 0.0f},
        {"the other way snaps to 0 first", {press("a")}, -0.3f, -1.0f},
        {"both keys cancel: back toward 0", {press("d")}, 0.0f, 0.0f},
        {"the arrow is the same axis", {release("a"), release("d"), press("right")}, 0.3f, 1.0f},
        {"falls to exactly 0", {release("right")}, 0.0f, 0.0f},
    };
    World world;
    for (const Step& s : steps) {
        // Set before the frame runs. At scale 0 the axis still climbs from 0.3 to 0.6, because
        // smoothing follows unscaled time.
        world.runtime.clock().timeScale = s.timeScale;
        world.frame(s.events);
        EXPECT_NEAR(Input::getAxis("Horizontal"), s.horizontal, 1e-5f) << s.what;
        // Compared exactly: keys give the raw axis just -1, 0 or 1, with no smoothing to round.
        EXPECT_EQ(Input::getAxisRaw("Horizontal"), s.raw) << s.what;
        EXPECT_EQ(Input::getAxis("Vertical"), 0.0f) << s.what;
    }
}

TEST(InputAxes, MouseAxesAndAnalogInput) {
    struct Step {
        const char* what;
        std::vector<InputEvent> events;
        float mouseX, mouseY, horizontal;
    };
    // Relative movement is scaled, so (12, -3) reads as 1.2 and -0.3. When two sources meet, a
    // movement of 3 gives 0.3 and loses to the analog 0.5. Analog values persist, which is why
    // Mouse X still reads 0.5 in the last step.
    const std::vector<Step> steps = {
        {"movement times 0.1", {InputEvent::mouseMove(0, {12, -3})}, 1.2f, -0.3f, 0.0f},
        {"only for the frame it happened", {}, 0.0f, 0.0f, 0.0f},
        {"the first place the pointer is seen at is not movement",
         {InputEvent::mouse(0, {100, 50})},
         0.0f,
         0.0f,
         0.0f},
        {"a free pointer's moves only change its place: the look reads none of them",
         {InputEvent::mouse(0, {110, 45}), InputEvent::mouse(0, {120, 40})},
         0.0f,
         0.0f,
         0.0f},
        {"an analog input holds, unsmoothed",
         {InputEvent::setAxis(0, Axis::Horizontal, 0.5f)},
         0.0f,
         0.0f,
         0.5f},
        {"", {}, 0.0f, 0.0f, 0.5f},
        {"the larger source wins",
         {InputEvent::setAxis(0, Axis::MouseX, 0.5f), InputEvent::mouseMove(0, {3, 0})},
         0.5f,
         0.0f,
         0.5f},
        {"inside the dead zone it reads 0",
         {InputEvent::setAxis(0, Axis::Horizontal, 0.0005f)},
         0.5f,
         0.0f,
         0.0f},
    };
    World world;
    for (const Step& s : steps) {
        world.frame(s.events);
        EXPECT_NEAR(Input::getAxis("Mouse X"), s.mouseX, 1e-5f) << s.what;
        EXPECT_NEAR(Input::getAxis("Mouse Y"), s.mouseY, 1e-5f) << s.what;
        EXPECT_NEAR(Input::getAxis("Horizontal"), s.horizontal, 1e-5f) << s.what;
    }
    // The last absolute place stands: the later relative movement of (3, 0) turned the look
    // without moving the pointer.
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 40, 0));
}

TEST(InputKeys, DownAndUpLastOneFrameForEveryReader) {
    World world;
    auto& object = world.runtime.createObject("readers");
    auto& first = object.addComponent<KeyReader>();
    auto& second = object.addComponent<KeyReader>();
    world.frame(); // first-frame steps

    world.frame({press("e")});
    EXPECT_TRUE(Input::getKey("e"));
    EXPECT_TRUE(Input::getKeyDown("e"));
    EXPECT_FALSE(Input::getKeyUp("e"));
    world.frame();
    EXPECT_TRUE(Input::getKey("e"));
    EXPECT_FALSE(Input::getKeyDown("e"));
    world.frame({press("e")}); // the system repeats a held key
    EXPECT_TRUE(Input::getKey("e"));
    EXPECT_FALSE(Input::getKeyDown("e")) << "a repeat is no second key-down";
    world.frame({release("e")});
    EXPECT_FALSE(Input::getKey("e"));
    EXPECT_TRUE(Input::getKeyUp("e"));
    world.frame();
    EXPECT_FALSE(Input::getKeyUp("e"));
    // Six frames have run since the readers were added, and only the second brought a new press.
    // Both lists agree because reading a key-down does not use it up for the next component.
    EXPECT_EQ(first.downs, (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_EQ(second.downs, first.downs);

    // A tap between two frames still goes down and up.
    world.frame({press("space"), release("space"), press("mouse 0")});
    // Down and up are kept as events of the frame, apart from the held state, so a tap shorter
    // than a frame is not lost.
    EXPECT_TRUE(Input::getKeyDown("space") && Input::getKeyUp("space"));
    EXPECT_FALSE(Input::getKey("space"));
    // Button 0 is the key named "mouse 0", pressed in the same frame and not released, so it reads
    // as both down and held.
    EXPECT_TRUE(Input::getMouseButtonDown(0) && Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButton(1));
}

TEST(InputKeys, UnknownNamesReadFalseAndLogOnce) {
    World world;
    world.frame({press("e")});
    LogCapture log;
    // Twelve lookups of four unknown names must log four errors. No frame passes in the loop, and
    // within one frame the log writes every repeat, so it is the input code that remembers which
    // names it reported. Names are case-sensitive: "E" is unknown although "e" is a key.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Input::getKey("E"));
        EXPECT_FALSE(Input::getKeyDown("use"));
        EXPECT_EQ(Input::getAxis("Mouse Z"), 0.0f);
        EXPECT_FALSE(Input::getMouseButton(7));
    }
    EXPECT_EQ(log.errors(), 4);
    EXPECT_EQ(log.errors("\"E\""), 1);
}

TEST(InputTouches, PhasesFollowTheFinger) {
    struct Step {
        std::vector<InputEvent> events;
        std::vector<TouchPhase> phases; // one per touch
        Vector2 delta0;
    };
    using P = TouchPhase;
    auto touch = [](int id, P phase, Vector2 at) { return InputEvent::touch(0, id, phase, at); };
    // Movement is measured from the finger's place in the frame before: (14, 13) less (10, 10) is
    // (4, 3), then (15, 13) less (14, 13) is (1, 0). An ended or canceled touch is still listed in
    // its last frame and is gone in the next.
    const std::vector<Step> steps = {
        {{touch(0, P::Began, {10, 10})}, {P::Began}, {0, 0}},
        {{}, {P::Stationary}, {0, 0}},
        {{touch(0, P::Moved, {14, 13}), touch(1, P::Began, {50, 50})}, {P::Moved, P::Began}, {4, 3}},
        {{touch(0, P::Ended, {15, 13}), touch(1, P::Canceled, {50, 50})}, {P::Ended, P::Canceled}, {1, 0}},
        {{}, {}, {0, 0}},
    };
    World world;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        world.frame(steps[i].events);
        // Asserted, because the loop below indexes the expected phases by touch and must not run
        // past them.
        ASSERT_EQ(Input::touchCount(), int(steps[i].phases.size())) << "step " << i;
        for (int t = 0; t < Input::touchCount(); ++t) {
            EXPECT_EQ(Input::getTouch(t).fingerId, t) << "step " << i;
            EXPECT_EQ(Input::getTouch(t).phase, steps[i].phases[std::size_t(t)]) << "step " << i;
        }
        if (Input::touchCount() > 0) {
            EXPECT_EQ(Input::getTouch(0).deltaPosition, steps[i].delta0) << "step " << i;
        }
    }

    world.frame({touch(3, P::Began, {1, 1}), touch(4, P::Began, {2, 2})});
    // Takes effect at once, with no frame between: two fingers are down, and only the first to
    // land is still reported.
    Input::setMultiTouchEnabled(false);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 3);
}

TEST(InputTouches, AFingerLandingOnAJustEndedIdIsANewTouchAfterTheEnd) {
    using P = TouchPhase;
    auto touch = [](int id, P phase, Vector2 at) { return InputEvent::touch(0, id, phase, at); };
    World world;
    world.frame({touch(0, P::Began, {10, 10})});
    // The window hands the lowest free id to the new finger within the same poll.
    world.frame({touch(0, P::Ended, {12, 10}), touch(0, P::Began, {900, 300})});
    // Both touches carry id 0, so the system must keep two entries, the ended one first, and not
    // merge them by id.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, P::Ended);
    EXPECT_EQ(Input::getTouch(0).position, Vector2(12, 10));
    EXPECT_EQ(Input::getTouch(1).phase, P::Began);
    EXPECT_EQ(Input::getTouch(1).position, Vector2(900, 300));
    // The new finger is not measured from where the old one lifted; that would read as a jump of
    // (888, 290).
    EXPECT_EQ(Input::getTouch(1).deltaPosition, Vector2(0, 0));

    world.frame({touch(0, P::Moved, {905, 300})});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, P::Moved);
    // Only the new touch is left, and it moves from its own start: 905 less 900 is 5.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vector2(5, 0));
}

TEST(InputReplay, TheDemoPlaysItsKeys) {
    LogCapture log;
    auto replay = Replay::load(SEXTAHORA_DATA_DIR "/replays/demo.json");
    ASSERT_TRUE(replay);
    EXPECT_EQ(log.errors(), 0);
    ASSERT_FALSE(replay->events.empty());

    World world;
    world.runtime.system<InputSystem>().setBackend(std::make_unique<ScriptedInput>(*replay));
    bool walked = false, crouched = false, turned = false;
    // Twelve seconds at 60 frames a second, 720 frames. The flags gather over the whole run, since
    // each key is down in only some of them.
    for (int i = 0; i < 12 * 60; ++i) {
        world.runtime.frame(1.0f / 60);
        walked |= Input::getKey("w");
        crouched |= Input::getKeyDown("c");
        turned |= Input::getAxis("Mouse X") > 0.0f;
    }
    EXPECT_TRUE(walked && crouched && turned);
    // The cast holds because the backend set above is a ScriptedInput. Being finished shows that
    // the demo's events fit within the twelve seconds.
    EXPECT_TRUE(static_cast<ScriptedInput*>(world.runtime.system<InputSystem>().backend())->finished());
}

TEST(InputText, TypedTextLastsOneFrameAndKeepsItsOrderAndBytes) {
    auto file = tempFolder() / "text.json";
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before load opens the file.
    std::ofstream(file) << R"({"events": [{"time": 0, "text": "Año"}, {"time": 0, "press": "backspace"},
                                          {"time": 0, "text": " ½ 日本"}, {"time": 0.15, "text": "Ω"}]})";
    LogCapture log;
    auto replay = Replay::load(file);
    ASSERT_TRUE(replay);
    EXPECT_EQ(log.errors(), 0);
    World world;
    world.runtime.system<InputSystem>().setBackend(std::make_unique<ScriptedInput>(*replay));
    std::vector<std::string> typed;
    for (int i = 0; i < 3; ++i) {
        world.runtime.frame(0.1f);
        typed.push_back(Input::typedText());
    }
    // The first frame ends at 0.1 s and takes both texts of time 0, joined in order; the backspace
    // between them is a key press and erases nothing here. The text due at 0.15 falls in the
    // second frame, and the third has none.
    EXPECT_EQ(typed, (std::vector<std::string>{"Año ½ 日本", "Ω", ""}));
}

TEST(InputText, ARequestForTextLastsUntilTheNextInputStep) {
    World world;
    auto& input = world.runtime.system<InputSystem>();
    world.frame();
    EXPECT_FALSE(input.textInputRequested());
    const TextInputArea field{{100, 40}, {300, 50}};
    input.requestTextInput(field);
    EXPECT_TRUE(input.textInputRequested()) << "the window reads it after the frame";
    EXPECT_EQ(input.textInputArea(), field);
    world.frame();
    EXPECT_FALSE(input.textInputRequested()) << "nothing asked for it in this frame";
    // The area is cleared along with the request, so an old field's place does not linger.
    EXPECT_EQ(input.textInputArea(), TextInputArea{});
}

// Unlike typed text, a composition is a state: it stays until the input method changes it.
TEST(InputText, ACompositionHoldsUntilReplacedEndedOrCommitted) {
    World world;
    auto backend = std::make_unique<testsupport::ComposingInput>();
    // Taken before the move, so the test can still reach the backend once the system owns it.
    auto& method = *backend;
    world.runtime.system<InputSystem>().setBackend(std::move(backend));
    const struct Step {
        const char* what;
        // Empty optional and empty string differ: the first means no news and leaves the
        // composition alone, the second ends it.
        std::optional<std::string> composed; // written at this frame's poll
        std::string typed;                   // typed before it in the same poll
        std::string composition, typedText;  // what the frame reads
    } steps[] = {
        {"nothing composed", std::nullopt, "", "", ""},
        {"the method starts", "に", "", "に", ""},
        {"a frame without news keeps it", std::nullopt, "", "に", ""},
        {"it grows", "にほ", "", "にほ", ""},
        {"the commit types it and ends it", std::nullopt, "日本", "", "日本"},
        {"a commit and the next composition at once", "ご", "日本", "ご", "日本"},
        {"an empty composition ends it", "", "", "", ""},
    };
    for (const Step& step : steps) {
        if (step.composed) method.compose(*step.composed);
        // Typed text ends the composition before it. In the step that commits and composes at
        // once, the new composition therefore has to count as later than the text, or it would be
        // wiped.
        if (!step.typed.empty())
            method.add(InputEvent::typeText(world.runtime.clock().unscaledTime, step.typed));
        world.runtime.frame(0.1f);
        EXPECT_EQ(Input::compositionText(), step.composition) << step.what;
        EXPECT_EQ(Input::typedText(), step.typedText) << step.what;
    }
}

// Frames of 0.02 s, whose times summed in floating point fall a hair short of the events'.
TEST(InputReplay, AnEventDueAtAFramesEndArrivesInThatFrameAndAxesTakeTheirEnds) {
    auto file = tempFolder() / "due.json";
    std::ofstream(file) << R"({"events": [{"time": 0.06, "press": "e"},
                                         {"time": 0.06, "axis": "Horizontal", "value": -1},
                                         {"time": 0.06, "axis": "Vertical", "value": 1}]})";
    LogCapture log;
    std::optional<Replay> replay = Replay::load(file);
    ASSERT_TRUE(replay);
    EXPECT_EQ(log.errors(), 0) << "-1 and 1 are axis values";
    World world;
    world.runtime.system<InputSystem>().setBackend(std::make_unique<ScriptedInput>(*replay));
    std::vector<bool> downs;
    // The event at 0.06 is due as the third frame ends. If the summed time were compared exactly,
    // a sum a hair below 0.06 would push the key-down into the fourth frame.
    for (int i = 0; i < 5; ++i) {
        world.runtime.frame(0.02f);
        downs.push_back(Input::getKeyDown("e"));
    }
    EXPECT_EQ(downs, (std::vector<bool>{false, false, true, false, false}))
        << "the third frame ends at 0.06 s";
    // Read after the fifth frame, two frames after the events, so the analog values have also
    // held.
    EXPECT_EQ(Input::getAxis("Horizontal"), -1.0f);
    EXPECT_EQ(Input::getAxis("Vertical"), 1.0f);
}

TEST(InputReplay, ABadFileLogsOneErrorNamingFileAndField) {
    struct Case {
        const char* text;
        const char* where; // besides the file name
    };
    const std::vector<Case> cases = {
        {R"({"events": [{"time": 0, "press": "w"}, {"time": 1, "press": "jump"}]})",
         "object 'events[1]', field 'press': unknown key \"jump\""},
        {R"({"events": [{"time": 0, "press": "w", "release": "w"}]})",
         "object 'events[0]': an event has exactly one of"},
        {R"({"events": [{"press": "w"}]})", "field 'time': missing"},
        {R"({"events": [{"time": 0, "axis": "Horizontal", "value": 2}]})",
         "field 'value': an axis value lies in [-1, 1]"},
        {R"({"events": [{"time": 0, "touch": 0, "phase": "lifted", "position": [1, 2]}]})",
         "field 'phase': unknown phase"},
        {R"({"events": [{"time": 0, "touch": 0, "phase": "began", "position": [1]}]})", "field 'position'"},
        {R"({"events": [{"time": 0, "mouse": [1, 2], "speed": 3}]})", "field 'speed': unknown field"},
        {R"({"evnts": []})", "field 'evnts': unknown field"},
        {R"({"events": [{"time": 0, "press": "w"},]})", "malformed JSON"},
        {R"({"events": [{"time": 0, "mouseMove": [3e38, 0]}]})", "field 'mouseMove': 3e+38 lies outside"},
        {R"({"events": [{"time": 0, "mouseMove": [20000, 0]}]})", "field 'mouseMove': a pointer position"},
        {R"({"events": [{"time": 0, "mouse": [0, -20000]}]})", "field 'mouse': a pointer position"},
        {R"({"events": [{"time": 0, "touch": 0, "phase": "began", "position": [1e30, 2]}]})",
         "field 'position': 1e+30 lies outside"},
        {R"({"events": [{"time": 0, "touch": -1, "phase": "began", "position": [1, 2]}]})",
         "field 'touch': a finger id cannot be negative"},
        {R"({"events": [{"time": 1e309, "press": "w"}]})", "field 'time': number overflow"},
        {R"({"events": [{"time": 1e300, "press": "w"}]})", "field 'time': 1e+300 lies outside"},
        {R"({"events": [{"time": 0, "axis": "Mouse X", "value": 1e39}]})",
         "field 'value': 1e+39 lies outside"},
        {R"({"events": [{"time": 0, "press": "w"}, {"time": 1, "text": ""}]})",
         "object 'events[1]', field 'text': a text cannot be empty"},
        {R"({"events": [{"time": 0, "text": 7}]})", "object 'events[0]', field 'text'"},
        {R"({"events": [{"time": 0, "text": ["a"]}]})", "object 'events[0]', field 'text'"},
        {R"({"events": [{"time": 0, "text": "ab\ncd"}]})",
         "field 'text': a text holds printable characters only"},
        {R"({"events": [{"time": 0, "text": "\u0000"}]})",
         "field 'text': a text holds printable characters only"},
        {R"({"events": [{"time": 0, "text": "\u007f"}]})",
         "field 'text': a text holds printable characters only"},
        {R"({"events": [{"time": 0, "text": "a\u0085"}]})",
         "field 'text': a text holds printable characters only"},
        {"{\"events\": [{\"time\": 0, \"text\": \"\xC3\"}]}", "malformed JSON"},
        {R"({"events": [{"time": 0, "text": "\ud800"}]})", "malformed JSON"},
    };
    auto file = tempFolder() / "bad.json";
    for (const Case& c : cases) {
        std::ofstream(file) << c.text;
        // A new capture for each case starts the counts at zero. One error in total, matched by
        // both file name and place, shows that a single line carries both.
        LogCapture log;
        EXPECT_FALSE(Replay::load(file)) << c.text;
        EXPECT_EQ(log.errors(), 1) << c.text;
        EXPECT_EQ(log.errors(file.string()), 1) << c.text;
        EXPECT_EQ(log.errors(c.where), 1) << c.text << "\n"
                                          << (log.lines().empty() ? "" : log.lines()[0].text);
    }
    LogCapture log;
    EXPECT_FALSE(Replay::load(tempFolder() / "missing.json"));
    EXPECT_EQ(log.errors("missing.json"), 1);
    auto big = tempFolder() / "big.json";
    // The padding alone fills the cap, so the JSON around it takes the file over. The field "x" is
    // unknown as well, yet the error expected is the one about size.
    std::ofstream(big) << R"({"events": [], "x": ")" << std::string(kMaxDataFileBytes, 'x') << R"("})";
    EXPECT_FALSE(Replay::load(big)) << "a replay larger than the cap is not read";
    EXPECT_EQ(log.errors("larger than"), 1);
}
