/*
 * Drains SDL's event queue into an engine snapshot, and carries the cursor and text state the
 * engine asks for back to SDL. Events pass from poll to handle, which looks up keys, converts
 * positions and numbers fingers before it changes the snapshot. SDL measures the mouse in window
 * points from the top left, the engine in pixels from the bottom left. The conversions between
 * them read the screen that updateScreen stores, so it has to run before positions are converted.
 * The two apply methods remember what they last set and call SDL on a difference.
 */
#include "app/window/SdlInput.h"

#include "app/window/AdScreen.h"
#include "sdk/ads/AdsService.h"

#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"

#include <cmath>
#include <string>
#include <utility>

namespace app {

// SDL's codes for letters and digits are their ASCII characters, so the cast yields the one-letter
// name the engine looks up.
int engineKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return engine::keyCode(std::string(1, char(key)));
    if (key >= SDLK_0 && key <= SDLK_9) return engine::keyCode(std::string(1, char(key)));
    // The codes of F1 to F12 are consecutive: SDLK_F5 lies 4 above SDLK_F1, which gives "f5".
    if (key >= SDLK_F1 && key <= SDLK_F12) return engine::keyCode("f" + std::to_string(key - SDLK_F1 + 1));
    // Both Enter keys share the name "return", so the engine sees them as one key.
    static const std::pair<SDL_Keycode, const char*> kNames[] = {
        {SDLK_SPACE, "space"},     {SDLK_RETURN, "return"},       {SDLK_KP_ENTER, "return"},
        {SDLK_ESCAPE, "escape"},   {SDLK_BACKSPACE, "backspace"}, {SDLK_TAB, "tab"},
        {SDLK_DELETE, "delete"},   {SDLK_INSERT, "insert"},       {SDLK_HOME, "home"},
        {SDLK_END, "end"},         {SDLK_PAGEUP, "page up"},      {SDLK_PAGEDOWN, "page down"},
        {SDLK_UP, "up"},           {SDLK_DOWN, "down"},           {SDLK_LEFT, "left"},
        {SDLK_RIGHT, "right"},     {SDLK_LSHIFT, "left shift"},   {SDLK_RSHIFT, "right shift"},
        {SDLK_LCTRL, "left ctrl"}, {SDLK_RCTRL, "right ctrl"},    {SDLK_LALT, "left alt"},
        {SDLK_RALT, "right alt"},
    };
    for (const auto& [sdl, name] : kNames) {
        if (sdl == key) return engine::keyCode(name);
    }
    return -1;
}

// The focus is read from the window's flags because focus events report changes alone, and the
// window may already have it.
SdlInput::SdlInput(engine::Runtime& runtime, SDL_Window* window)
    : m_runtime(runtime), m_window(window), m_focused(SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) {
    // SDL starts with text input on where there is no on-screen keyboard.
    SDL_StopTextInput();
}

// During a replay its own answer counts, whatever touch devices this machine has.
bool SdlInput::touchSupported() const {
    return m_replay ? m_replay->touchSupported() : SDL_GetNumTouchDevices() > 0;
}

void SdlInput::updateScreen() {
    int width = 0, height = 0;
    // The drawable size is in pixels and can exceed the window's size in points on a high-density
    // display.
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    float dpi = 96.0f;
    int display = SDL_GetWindowDisplayIndex(m_window);
    // A failed query may leave dpi unusable, so 96 is set again.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 96.0f;
    auto& screen = m_runtime.system<engine::InputSystem>().screen;
    // A drawable of size 0 is stored as 1, which keeps the scale that toWindow divides by above
    // zero.
    screen = {std::max(width, 1), std::max(height, 1), dpi};
}

// A window 800 points wide with a drawable of 1600 pixels gives 2. A side of 0 points gives 1
// instead of dividing by zero.
engine::Vector2 SdlInput::pixelsPerPoint() const {
    int points = 0, pointsHigh = 0;
    SDL_GetWindowSize(m_window, &points, &pointsHigh);
    const auto& screen = m_runtime.system<engine::InputSystem>().screen;
    return {points > 0 ? float(screen.width) / float(points) : 1.0f,
            pointsHigh > 0 ? float(screen.height) / float(pointsHigh) : 1.0f};
}

// Scales first, then flips y: at a scale of 2 and a screen height of 1200, y = 100 points becomes
// 1200 - 200 = 1000 pixels.
engine::Vector2 SdlInput::toScreen(float x, float y) const {
    engine::Vector2 scale = pixelsPerPoint();
    return {x * scale.x, float(m_runtime.system<engine::InputSystem>().screen.height) - y * scale.y};
}

// The inverse of toScreen for a rectangle. SDL wants the top edge while the area's position is its
// bottom, so the height is subtracted too: on a screen 1200 high, an area at y = 100 and 60 tall
// has its top at 1040 pixels, or 520 points at a scale of 2.
SDL_Rect SdlInput::toWindow(const engine::TextInputArea& area) const {
    engine::Vector2 scale = pixelsPerPoint();
    float top = float(m_runtime.system<engine::InputSystem>().screen.height) - area.position.y - area.size.y;
    return {int(std::lround(area.position.x / scale.x)), int(std::lround(top / scale.y)),
            int(std::lround(area.size.x / scale.x)), int(std::lround(area.size.y / scale.y))};
}

// A finger keeps its id until handle erases it on lifting. With ids 0 and 1 in use, lifting the
// first frees 0 for the next finger while the other stays 1.
int SdlInput::fingerId(SDL_FingerID finger) {
    if (auto it = m_fingers.find(finger); it != m_fingers.end()) return it->second;
    auto taken = [&](int candidate) {
        for (const auto& [sdl, used] : m_fingers) {
            if (used == candidate) return true;
        }
        return false;
    };
    int id = 0;
    while (taken(id))
        ++id;
    m_fingers.emplace(finger, id);
    return id;
}

void SdlInput::poll(engine::InputSnapshot& snapshot, double now) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!m_replay || event.type == SDL_QUIT || event.type == SDL_WINDOWEVENT) handle(event, snapshot);
        // SDL leaves the text of this event type to the receiver to free. It happens after handle
        // has read it, and also when a replay made handle be skipped.
        if (event.type == SDL_TEXTEDITING_EXT) SDL_free(event.editExt.text);
    }
    // Stopping the text input drops what the input method was composing, even if its last
    // editing events were already queued.
    if (!m_textInput) snapshot.compose("");
    // Comes last, so clearing the composition above cannot drop one the replay has just set.
    if (m_replay) m_replay->poll(snapshot, now);
}

void SdlInput::handle(const SDL_Event& event, engine::InputSnapshot& snapshot) {
    // A reference, so a resize handled earlier in the same poll already counts for the finger
    // positions below.
    const auto& screen = m_runtime.system<engine::InputSystem>().screen;
    switch (event.type) {
    case SDL_QUIT:
        m_runtime.quit();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreen();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_focused = true;
        // Releases the whole range of key codes without asking which are down. The finger map is
        // left alone, so touches keep their ids.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            m_focused = false;
            for (int key = 0; key < engine::kKeyCount; ++key)
                snapshot.release(key);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is left out, or holding Escape would flip the state over and over. The
        // change takes effect at the next applyCursor.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat)
            m_released = !m_released;
        if (int key = engineKey(event.key.keysym.sym); key >= 0)
            event.type == SDL_KEYDOWN ? snapshot.press(key) : snapshot.release(key);
        break;
    case SDL_TEXTINPUT:
        snapshot.type(event.text.text);
        break;
    // The method's cursor and selection within the composition go unused: a field's caret is
    // always at its end, where the composition shows.
    case SDL_TEXTEDITING:
        snapshot.compose(event.edit.text);
        break;
    case SDL_TEXTEDITING_EXT:
        snapshot.compose(event.editExt.text);
        break;
    case SDL_MOUSEMOTION:
        // SDL also makes mouse events out of touches. The finger cases already report those, so
        // they would count twice.
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        if (SDL_GetRelativeMouseMode()) {
            // SDL's y grows downward and the engine's upward, hence the minus.
            snapshot.addMouseDelta({float(event.motion.xrel), -float(event.motion.yrel)});
        } else {
            snapshot.moveMouse(toScreen(float(event.motion.x), float(event.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        // The engine's order is left, right, middle, whereas SDL numbers the middle button before
        // the right.
        int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                     : event.button.button == SDL_BUTTON_RIGHT  ? 1
                     : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
        int key = engine::mouseButtonKey(button);
        if (key < 0) break;
        // Releases are not tested against the ad, so a button held down when the ad appeared can
        // still be let go.
        if (event.type == SDL_MOUSEBUTTONDOWN &&
            adTakesPress(toScreen(float(event.button.x), float(event.button.y)), button == 0))
            break;
        // The position goes in before the press, so the press counts where the click happened and
        // not at the last reported motion.
        if (!SDL_GetRelativeMouseMode())
            snapshot.moveMouse(toScreen(float(event.button.x), float(event.button.y)));
        event.type == SDL_MOUSEBUTTONDOWN ? snapshot.press(key) : snapshot.release(key);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger coordinates run from 0 to 1 across the window, so they scale by the screen
        // directly: y = 0.25 on a height of 800 gives 600 from the bottom.
        engine::Vector2 position{event.tfinger.x * float(screen.width),
                                 (1.0f - event.tfinger.y) * float(screen.height)};
        int id = fingerId(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) snapshot.touchDown(id, position);
        if (event.type == SDL_FINGERMOTION) snapshot.touchMove(id, position);
        if (event.type == SDL_FINGERUP) {
            snapshot.touchUp(id, position);
            // Erased after touchUp, which still needs the id.
            m_fingers.erase(event.tfinger.fingerId);
        }
        break;
    }
    default:
        break;
    }
}

// Null when there is no ads service, no simulation or no full-screen ad, so callers need a single
// test.
sdk::ads::SimulatedAds* SdlInput::adOnScreen() const {
    auto* service = m_runtime.findSystem<sdk::ads::AdsService>();
    sdk::ads::SimulatedAds* ads = service ? service->simulation() : nullptr;
    return ads && ads->screen().fullScreen ? ads : nullptr;
}

// A full-screen ad of the simulated SDK lies over the game: presses do not reach it, and a
// left press on the close button closes the ad.
bool SdlInput::adTakesPress(engine::Vector2 at, bool left) {
    sdk::ads::SimulatedAds* ads = adOnScreen();
    if (!ads) return false;
    const auto& screen = m_runtime.system<engine::InputSystem>().screen;
    engine::Rect close = adCloseButton(screen.width, screen.height);
    if (left && at.x >= close.x && at.x <= close.x + close.width && at.y >= close.y &&
        at.y <= close.y + close.height)
        ads->closeShownAd();
    // A press that misses the button, or comes from another mouse button, is swallowed as well.
    return true;
}

void SdlInput::applyCursor() {
    const auto& input = m_runtime.system<engine::InputSystem>();
    // The pointer stays free while a full-screen ad waits for its close button.
    const bool hold = m_focused && !m_released && !m_replay && !adOnScreen();
    // lockState holds one value, so relative and grabbed are never both true. When hold ends, both
    // turn false and the blocks below undo whichever was on.
    const bool relative = hold && input.lockState == engine::CursorLockMode::Locked;
    const bool grabbed = hold && input.lockState == engine::CursorLockMode::Confined;
    if (relative != m_relative) {
        m_relative = relative;
        SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
    }
    if (grabbed != m_grabbed) {
        m_grabbed = grabbed;
        SDL_SetWindowGrab(m_window, grabbed ? SDL_TRUE : SDL_FALSE);
    }
    // Visibility follows the game's wish even while the pointer is not held.
    if (input.cursorVisible != m_cursorVisible) {
        m_cursorVisible = input.cursorVisible;
        SDL_ShowCursor(m_cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    }
}

void SdlInput::applyTextInput() {
    const auto& input = m_runtime.system<engine::InputSystem>();
    // A replay types for itself: no keyboard comes up for the watcher.
    const bool wanted = !m_replay && input.textInputRequested();
    // Before the text input starts, so the candidates open beside the field at once.
    if (wanted) {
        // Compared after rounding to whole points, so a shift too small to change the rectangle
        // does not reach SDL.
        if (SDL_Rect rect = toWindow(input.textInputArea()); !SDL_RectEquals(&rect, &m_textInputRect)) {
            m_textInputRect = rect;
            SDL_SetTextInputRect(&m_textInputRect);
        }
    }
    if (wanted == m_textInput) return;
    // poll reads this flag too: while it is false, each poll clears the composition.
    m_textInput = wanted;
    wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

} // namespace app
