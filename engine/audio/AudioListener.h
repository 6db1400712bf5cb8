#pragma once
// Where the game hears from: its object's transform. One is meant to be enabled at a time;
// with more, the first enabled hears and a warning is logged.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    // Joins or leaves the listeners; the first enabled one hears.
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
