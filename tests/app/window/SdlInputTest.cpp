// The SDL input backend: SDL events pushed into the queue come out of the engine's Input.
#include "tests/app/WindowTesting.h"

#include "app/window/SdlInput.h"
#include "app/window/Window.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/support/UiRect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using namespace engine;
using namespace windowtest;

// The helpers below only queue SDL events; nothing reaches Input until frame() runs the runtime,
// whose InputSystem owns the SdlInput under test. What SDL itself must be told, the cursor hold
// and the text input, takes a separate applyCursor() or applyTextInput() call after the frame.
class SdlInputTest : public ::testing::Test {
protected:
    // GTEST_SKIP and a failed ASSERT_TRUE return from here at once. The test body is then left out
    // but TearDown still runs, so it has to cope with a runtime and a window that were never made.
    void SetUp() override {
        if (!display.use()) GTEST_SKIP() << "no Xvfb for a window";
        folder = freshFolder("input");
        runtime = std::make_unique<Runtime>(RuntimeOptions{SEXTAHORA_DATA_DIR, folder});
        window = app::Window::open({"input", 320, 240, false});
        ASSERT_TRUE(window);
        auto backend = std::make_unique<app::SdlInput>(*runtime, window->handle());
        // The plain pointer is taken before the move below gives the backend to the InputSystem,
        // because the tests still call SdlInput's own methods.
        input = backend.get();
        input->updateScreen();
        runtime->system<InputSystem>().setBackend(std::move(backend));
        // Pumping first brings in what the display has already sent. A flush alone would leave
        // those events to turn up later among the test's own, where a stray focus or size event
        // could change a result.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the window's own start-up events
    }
    void TearDown() override {
        // The backend goes first, while the window and the runtime it was built on still exist.
        // After this, input points at nothing.
        if (runtime) runtime->system<InputSystem>().setBackend(nullptr);
        window.reset();
        runtime.reset();
        std::filesystem::remove_all(folder);
    }

    // The zeroed event leaves the repeat count at 0, so a key down counts as a fresh press.
    // SDL_PushEvent copies the event, so the local one may go out of scope.
    static void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }
    // x and y are fractions of the window, 0 to 1 from its top left corner, as SDL reports
    // fingers.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        SDL_PushEvent(&e);
    }
    void frame() { runtime->frame(1.0f / 60.0f); }
    static void text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The text is copied into the event's own 32-byte array and cut to fit, perhaps in the
        // middle of a character, so a test string must stay within 31 bytes.
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
    static void editing(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        SDL_strlcpy(e.edit.text, utf8, sizeof e.edit.text);
        SDL_PushEvent(&e);
    }
    // A composition too long for the plain event: SDL hands over a copy the reader frees.
    static void editingLong(const std::string& utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING_EXT;
        // The copy must come from SDL's allocator, since its reader releases it with SDL_free; the
        // string's own buffer could not be released that way.
        e.editExt.text = SDL_strdup(utf8.c_str());
        SDL_PushEvent(&e);
    }

    // Declared first so that it is destroyed last, after the window that is shown on it.
    VirtualDisplay display;
    std::filesystem::path folder;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<app::Window> window;
    app::SdlInput* input = nullptr;
};

TEST_F(SdlInputTest, KeysComeInByTheEnginesNames) {
    const std::pair<SDL_Keycode, const char*> keys[] = {
        {SDLK_e, "e"},
        {SDLK_7, "7"},
        {SDLK_SPACE, "space"},
        {SDLK_ESCAPE, "escape"},
        {SDLK_LSHIFT, "left shift"},
        {SDLK_RCTRL, "right ctrl"},
        {SDLK_PAGEUP, "page up"},
        {SDLK_F12, "f12"},
        {SDLK_KP_ENTER, "return"},
    };
    // Press and release go into separate frames, so that the down edge, the held state and the up
    // edge can be told apart. The key is up again before the next row.
    for (const auto& [sym, name] : keys) {
        key(SDL_KEYDOWN, sym);
        frame();
        EXPECT_TRUE(Input::getKeyDown(name)) << name;
        EXPECT_TRUE(Input::getKey(name)) << name;
        key(SDL_KEYUP, sym);
        frame();
        EXPECT_TRUE(Input::getKeyUp(name)) << name;
        EXPECT_FALSE(Input::getKey(name)) << name;
    }
    // A key the engine has no name for gives -1.
    EXPECT_EQ(app::engineKey(SDLK_CAPSLOCK), -1);
}

TEST_F(SdlInputTest, TheMouseIsInPixelsFromTheBottomLeft) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    move.motion.y = 20;
    SDL_PushEvent(&move);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the right button 3 and the engine numbers it 1, so the number is translated;
    // taking one away would give 2.
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 10;
    press.button.y = 20;
    SDL_PushEvent(&press);
    frame();
    // SDL counts y down from the top and the engine up from the bottom: in a window 240 high, 20
    // becomes 220.
    EXPECT_EQ(Input::mousePosition(), Vector3(10.0f, float(Screen::height()) - 20.0f, 0.0f));
    EXPECT_TRUE(Input::getMouseButtonDown(1));
}

TEST_F(SdlInputTest, ALockedCursorReportsMovementOnly) {
    // The lock takes hold only in a focused window, and the focus event is read in frame(), so
    // both come before applyCursor().
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    frame();
    Cursor::setLockState(CursorLockMode::Locked);
    input->applyCursor();
    ASSERT_TRUE(SDL_GetRelativeMouseMode());
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.xrel = 5;
    move.motion.yrel = 3; // down the screen
    SDL_PushEvent(&move);
    frame();
    // A count of movement is worth 0.1 on the axis: 5 to the right gives 0.5, and 3 down gives
    // -0.3 because the engine's axis points up.
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Mouse X"), 0.5f);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Mouse Y"), -0.3f);
    Cursor::setLockState(CursorLockMode::None);
    input->applyCursor();
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
}

TEST_F(SdlInputTest, TheWindowHoldsTheMouseWhileTheGameLocksTheCursorAndNobodyLetGo) {
    // Down and up are queued together, so the key is released by the end of the step and the next
    // Escape is a new press.
    auto escape = [] {
        key(SDL_KEYDOWN, SDLK_ESCAPE);
        key(SDL_KEYUP, SDLK_ESCAPE);
    };
    // The rows are one story and cannot be reordered: the lock set in the first row still stands
    // through the focus and Escape rows, until the last row undoes it.
    const struct Step {
        const char* what;
        std::function<void()> act;
        bool held;
    } steps[] = {
        {"focused and locked",
         [] { windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Cursor::setLockState(CursorLockMode::Locked); },
         true},
        {"the window loses focus", [] { windowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }, false},
        {"and gets it back", [] { windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }, true},
        {"Escape lets go", escape, false},
        {"Escape again takes it back", escape, true},
        {"the game lets go of the cursor (paused, a panel, a menu)",
         [] { Cursor::setLockState(CursorLockMode::None); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        frame();
        input->applyCursor();
        EXPECT_EQ(bool(SDL_GetRelativeMouseMode()), step.held) << step.what;
    }
}

// Once Escape has freed the cursor, moving the pointer moves only the pointer: the look axes
// read nothing, however far it goes, until the window holds the mouse again.
TEST_F(SdlInputTest, AFreeCursorsMovesDoNotTurnTheLook) {
    auto pointer = [](int x, int y, int dx, int dy) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        // Position and relative movement are both filled in. Were the movement not ignored, 40 and
        // 30 would read as 4 and -3 on the axes.
        move.motion.x = x, move.motion.y = y, move.motion.xrel = dx, move.motion.yrel = dy;
        SDL_PushEvent(&move);
    };
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Cursor::setLockState(CursorLockMode::Locked);
    frame();
    input->applyCursor();
    // The game's lock state stays Locked here; it is the player's Escape that frees the mouse, so
    // the axes cannot go by the lock state alone.
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    frame();
    input->applyCursor();
    ASSERT_FALSE(SDL_GetRelativeMouseMode());
    for (int step = 1; step <= 3; ++step) {
        pointer(40 * step, 30 * step, 40, 30);
        frame();
        EXPECT_EQ(Input::getAxisRaw("Mouse X"), 0.0f) << step;
        EXPECT_EQ(Input::getAxisRaw("Mouse Y"), 0.0f) << step;
    }
}

// A replay drives the game; the person at the window only watches, but can still close it.
TEST_F(SdlInputTest, AReplayTakesThePlayersPlaceButTheWindowStillCloses) {
    // The replay's press is due at time 0, so the first frame already holds "w".
    Replay replay{true, {InputEvent::press(0.0, "w")}};
    input->playReplay(std::make_unique<ScriptedInput>(std::move(replay)));
    EXPECT_TRUE(Input::touchSupported()) << "as the replay was recorded";
    // Focus and a locked cursor would hold the mouse without a replay, and "e" would be down; both
    // are set up here to show that they are ignored.
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    key(SDL_KEYDOWN, SDLK_e);
    Cursor::setLockState(CursorLockMode::Locked);
    frame();
    input->applyCursor();
    EXPECT_TRUE(Input::getKey("w"));
    EXPECT_FALSE(Input::getKey("e"));
    EXPECT_FALSE(SDL_GetRelativeMouseMode()) << "the mouse is the watcher's";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    frame();
    EXPECT_TRUE(runtime->quitRequested());
}

TEST_F(SdlInputTest, FingersAreTouchesWithTheLowestFreeIds) {
    finger(SDL_FINGERDOWN, 100, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 200, 0.5f, 0.5f);
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    // The y fraction is turned over, 1 - 0.25 = 0.75, which puts the finger at (80, 180) on a 320
    // by 240 screen.
    EXPECT_EQ(Input::getTouch(0).position,
              Vector2(0.25f * float(Screen::width()), 0.75f * float(Screen::height())));
    finger(SDL_FINGERUP, 100, 0.25f, 0.25f);
    frame();
    // A lifted finger is still listed for the frame in which it ends, and its id comes free after
    // that.
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    finger(SDL_FINGERDOWN, 300, 0.1f, 0.1f);
    frame();
    // Finger 200 moves up to index 0 and keeps id 1, while the new finger is listed after it with
    // id 0: an index is not an id.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(1).fingerId, 0); // the first finger's id, free again
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);
}

// SDL's text input is on only while a field is being edited; its text events are the field's text.
TEST_F(SdlInputTest, AnEditedFieldTurnsTextInputOnAndTakesTheTypedText) {
    EXPECT_FALSE(SDL_IsTextInputActive()) << "keys are no text while nothing is edited";
    auto& field = runtime->createObject("Campo").addComponent<InputField>();
    frame();
    field.activateInputField();
    frame();
    input->applyTextInput();
    EXPECT_TRUE(SDL_IsTextInputActive());

    text("bl");
    text("añ");
    // The field is still empty when this backspace is applied, so it removes nothing and both
    // pieces of text stay.
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    frame();
    EXPECT_EQ(Input::typedText(), "blañ");
    EXPECT_EQ(field.text(), "blañ") << "a frame's backspace deletes before its text is added";
    // The key must come up before it can be pressed again. The second press takes off "ñ" as one
    // character, though it is two bytes, and then "z" is added: "blañ", "bla", "blaz".
    key(SDL_KEYUP, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    text("z");
    frame();
    EXPECT_EQ(field.text(), "blaz");

    key(SDL_KEYDOWN, SDLK_RETURN);
    frame();
    EXPECT_FALSE(field.isFocused());
    frame();
    input->applyTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive()) << "the ended edit let it go";
    // Pushing an event by hand gets past SDL's switched-off text input, so this checks that the
    // field itself no longer takes text.
    text("x");
    frame();
    EXPECT_EQ(field.text(), "blaz");
}

// An input method's editing events show in the field being edited, beside which SDL is told to
// open the candidates; its commit is typed text, and the composition goes with the edit.
TEST_F(SdlInputTest, AnInputMethodComposesInTheEditedFieldUntilItCommits) {
    // The rectangle expected below is worked out for exactly this screen size.
    ASSERT_EQ(Screen::width(), 320);
    ASSERT_EQ(Screen::height(), 240);
    auto& canvas = runtime->createObject("Canvas").addComponent<Canvas>();
    RectTransform& area = testsupport::rect(*runtime, canvas.transform(), "Campo", {0, 50}, {200, 40});
    auto& label = testsupport::rect(*runtime, area.transform(), "Etiqueta", {0, 0}, {200, 40})
                      .gameObject()
                      .addComponent<Text>();
    auto& field = area.gameObject().addComponent<InputField>();
    field.textComponent = &label;
    frame();
    field.activateInputField();
    frame();
    input->applyTextInput();
    ASSERT_TRUE(SDL_IsTextInputActive());
    // The field is centred across, (320 - 200) / 2 = 60. Its middle is 50 above the screen's, 120
    // - 50 = 70 from the top, and half its height less gives 50.
    const SDL_Rect beside{60, 50, 200, 40}; // window points from the top left
    EXPECT_TRUE(SDL_RectEquals(&input->textInputRect(), &beside));

    // Too long for the 31 bytes a plain editing event can carry, so it has to go through the
    // extended one.
    const std::string longer = "とうきょうとっきょきょかきょく"; // 45 bytes
    // Each row starts from the state the last one left. The commit clears the composition, while
    // an empty editing event clears it and leaves the committed text alone.
    const struct Step {
        const char* what;
        std::function<void()> push;
        std::string value, composition;
    } steps[] = {
        {"an editing event", [] { editing("にほ"); }, "", "にほ"},
        {"a frame without one keeps it", [] {}, "", "にほ"},
        {"a long composition", [&] { editingLong(longer); }, "", longer},
        {"the commit", [] { text("東京"); }, "東京", ""},
        {"a composition after the text", [] { editing("と"); }, "東京", "と"},
        {"an empty editing event", [] { editing(""); }, "東京", ""},
        {"a new one", [] { editing("で"); }, "東京", "で"},
    };
    for (const Step& step : steps) {
        step.push();
        frame();
        EXPECT_EQ(Input::compositionText(), step.composition) << step.what;
        EXPECT_EQ(field.text(), step.value) << step.what;
        // The label keeps committed text and composition apart, so an unfinished composition never
        // becomes part of the field's value.
        EXPECT_EQ(label.text, step.value) << step.what;
        EXPECT_EQ(label.markedText, step.composition) << step.what;
    }

    // The last row left a composition open, so Escape has one to drop; the committed text survives
    // it.
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    frame();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(label.markedText, "") << "ending the edit drops the composition";
    frame();
    input->applyTextInput();
    editing("x"); // queued before the input method stopped
    frame();
    EXPECT_EQ(Input::compositionText(), "") << "no text input, no composition";
    EXPECT_EQ(field.text(), "東京");
}

TEST_F(SdlInputTest, TheWindowsEventsReachTheGame) {
    key(SDL_KEYDOWN, SDLK_w);
    frame();
    ASSERT_TRUE(Input::getKey("w"));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    frame();
    // No key up was ever queued for "w", so the release can only come from the loss of focus.
    EXPECT_FALSE(Input::getKey("w")) << "a key held while the window lost focus is let go";

    SDL_SetWindowSize(window->handle(), 400, 300);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The event's own size fields are left at 0, so 400 by 300 has to be asked of the window,
    // which was resized above.
    SDL_PushEvent(&resized);
    frame();
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    frame();
    // The event only raises a request on the runtime, and the frame that reads it still returns
    // normally.
    EXPECT_TRUE(runtime->quitRequested());
}

} // namespace
