#pragma once
// The input backend of the window: SDL's events into the engine's snapshot. Keys by the
// engine's names, the mouse in pixels from the bottom left (movement only while the cursor
// is locked), each finger as a touch with the lowest free id, and the window's own events:
// a resize sets the screen, closing it quits, losing focus lets go of every key.
//
// The mouse: while the game locks the cursor (the player turning the view with it), the
// window holds the mouse in relative mode, so turning never stops at the screen's edge. It
// lets go while the window is out of focus, while the game does not lock the cursor (paused,
// a panel or a menu), and when the player presses Escape, which takes it back when pressed
// again; Escape still reaches the game.
//
// Typed text: SDL's text input is on only while the game asks for typed text (a text field being
// edited), so the keys are no text otherwise; on a touch screen turning it on shows the on-screen
// keyboard. Its text events become the snapshot's typed text, and its editing events (short or
// long compositions) the snapshot's composition, which goes with the text input. SDL is told
// where the edited field lies, so an input method opens its candidates beside it.
//
// With a replay the window's own events still work, but the game's input comes from the
// replay alone and the mouse is never held: the player only watches.
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <map>
#include <memory>

namespace engine {
class Runtime;
}

namespace sdk::ads {
class SimulatedAds;
}

namespace app {

class SdlInput : public engine::InputBackend {
public:
    SdlInput(engine::Runtime& runtime, SDL_Window* window);

    void poll(engine::InputSnapshot& snapshot, double now) override;
    bool touchSupported() const override;
    // Plays the replay's input in place of the player's.
    void playReplay(std::unique_ptr<engine::InputBackend> replay) { m_replay = std::move(replay); }
    // Puts the cursor in the state the game asked for, as far as the rules above allow.
    void applyCursor();
    // Turns SDL's text input on or off as the frame's request for typed text says, and tells
    // SDL where the text goes.
    void applyTextInput();
    // Where SDL was last told the text goes, in window points from the top left.
    const SDL_Rect& textInputRect() const { return m_textInputRect; }
    // The window's drawable size into engine::Screen.
    void updateScreen();

private:
    void handle(const SDL_Event& event, engine::InputSnapshot& snapshot);
    engine::Vector2 pixelsPerPoint() const;
    engine::Vector2 toScreen(float x, float y) const; // from window points, top-left origin
    SDL_Rect toWindow(const engine::TextInputArea& area) const;
    int fingerId(SDL_FingerID finger);

    sdk::ads::SimulatedAds* adOnScreen() const;
    bool adTakesPress(engine::Vector2 at, bool left);

    engine::Runtime& m_runtime;
    SDL_Window* m_window;
    std::map<SDL_FingerID, int> m_fingers;
    std::unique_ptr<engine::InputBackend> m_replay;
    bool m_focused;
    bool m_released = false; // by Escape
    bool m_relative = false, m_grabbed = false;
    bool m_cursorVisible = true;
    bool m_textInput = false;
    SDL_Rect m_textInputRect{};
};

// The engine's key for an SDL key, or -1 for keys the game does not name.
int engineKey(SDL_Keycode key);

} // namespace app
