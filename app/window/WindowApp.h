#pragma once
// The game in a window: opens it, installs the SDL input and OpenAL sound backends, then
// runs frames on the real clock, drawing each, until the game quits or the window closes. A
// replay runs on the headless program's fixed frame instead, paced to the wall clock: it sleeps
// the rest of each frame's 1/60 s of game time, and makes up for late frames by up to 0.25 s.
#include "app/window/Window.h"
#include "engine/input/Replay.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

class OpenAlBackend;
class SdlInput;
class WindowRenderer;

struct WindowOptions {
    WindowSettings window;
    std::optional<int> frames;            // quit after this many; none: run until the game quits
    std::string screenshot;               // a PNG of the last frame, written before quitting
    std::optional<engine::Replay> replay; // played in place of the player's input
    std::function<bool()> afterFrame;     // after each frame's step; false ends the run with 1
};

class WindowApp {
public:
    // Null, logged, when no window can be opened; the game can then run headless.
    static std::unique_ptr<WindowApp> open(engine::Runtime& runtime, WindowOptions options);
    ~WindowApp();

    // The exit code: 0, or 1 when the screenshot could not be written or afterFrame failed.
    int run();

private:
    WindowApp(engine::Runtime& runtime, WindowOptions options, std::unique_ptr<Window> window);

    engine::Runtime& m_runtime;
    WindowOptions m_options;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<WindowRenderer> m_renderer;
    SdlInput* m_input = nullptr; // owned by the runtime's input system
    bool m_replaying = false;
};

// Writes RGBA rows, top row first, as a PNG; false (logged) when it cannot.
bool writePng(const std::string& file, const std::uint8_t* pixels, int width, int height);

} // namespace app
