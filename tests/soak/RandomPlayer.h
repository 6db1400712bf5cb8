#pragma once
// Random hands on the game, for the soak: each frame, at fixed odds drawn from its own seed, it
// presses and holds keys, holds the axes, moves and clicks the mouse, touches the screen (on a
// touch screen), and now and then presses a control the pointer reaches (so the menu starts
// matches and the settings take changes). It never presses the quit or the community button: one ends the
// run, the other starts a browser. At each menu visit it may switch between a desktop and a
// touch screen, which the next scene's player reads at creation.
#include "engine/input/InputSystem.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace engine {
class Runtime;
} // namespace engine

namespace soak {

// The runtime's input backend: it decides each frame's input as the frame polls it, and keeps
// nothing of what it sent beyond the keys and fingers still down.
class RandomPlayer : public engine::InputBackend {
public:
    RandomPlayer(engine::Runtime& runtime, std::uint32_t seed);

    void poll(engine::InputSnapshot& snapshot, double now) override;
    bool touchSupported() const override { return m_touch; }

private:
    struct Held {
        int key;
        int framesLeft;
    };
    struct Finger {
        int id;
        engine::Vector2 at;
        int framesLeft;
    };

    void pressKeys(engine::InputSnapshot& snapshot);
    void holdAxes(engine::InputSnapshot& snapshot);
    void moveMouse(engine::InputSnapshot& snapshot);
    void touchScreen(engine::InputSnapshot& snapshot);
    void pressControl(engine::InputSnapshot& snapshot);
    void typeText(engine::InputSnapshot& snapshot);
    void pressAt(engine::InputSnapshot& snapshot, engine::Vector2 at);
    void fingerDown(engine::InputSnapshot& snapshot, engine::Vector2 at, int frames);

    // A place on the screen where a press reaches neither the quit nor the community button.
    bool pressable(engine::Vector2 at) const;
    // The middle of a random control the pointer reaches, if any.
    std::optional<engine::Vector2> randomControl();
    engine::Vector2 randomPoint();
    bool chance(double odds) { return std::bernoulli_distribution(odds)(m_random); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    float uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(m_random);
    }

    engine::Runtime& m_runtime;
    std::mt19937 m_random;
    std::vector<Held> m_keys;
    std::vector<Finger> m_fingers;
    bool m_touch = false;
    int m_scene = -1;
};

} // namespace soak
