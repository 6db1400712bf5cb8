#pragma once
// The input backend of the window: SDL's events into the engine's snapshot. Keys by the
// engine's names, the mouse in pixels from the bottom left (movement only while the cursor
// is locked), each finger as a touch with the lowest free id, and the window's own events:
// a resize sets the screen, closing it quits, losing focus lets go of every key.
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <map>

namespace engine {
class Runtime;
}

namespace app {

class SdlInput : public engine::InputBackend {
public:
    SdlInput(engine::Runtime& runtime, SDL_Window* window);

    void poll(engine::InputSnapshot& snapshot, double now) override;
    bool touchSupported() const override;
    // Puts the cursor in the state the game asked for: relative while locked, shown or hidden.
    void applyCursor();
    // The window's drawable size into engine::Screen.
    void updateScreen();

private:
    void handle(const SDL_Event& event, engine::InputSnapshot& snapshot);
    engine::Vector2 toScreen(float x, float y) const; // from window points, top-left origin
    int fingerId(SDL_FingerID finger);

    engine::Runtime& m_runtime;
    SDL_Window* m_window;
    std::map<SDL_FingerID, int> m_fingers;
    engine::CursorLockMode m_lock = engine::CursorLockMode::None;
    bool m_cursorVisible = true;
};

// The engine's key for an SDL key, or -1 for keys the game does not name.
int engineKey(SDL_Keycode key);

} // namespace app
