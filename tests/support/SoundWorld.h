#pragma once
// A runtime with the game's layers and types and no scene, and builders for the sound tests:
// sources, a listener, walls on a layer.
#include "GameTypes.h"
#include "tests/support/TestRuntime.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"

#include <filesystem>
#include <string>

namespace soundtest {

using namespace engine;

inline constexpr float kFrame = 1.0f / 60.0f;

class SoundWorld : public testsupport::TestRuntime {
public:
    SoundWorld() : TestRuntime("sound") { game::registerTypes(); }

    AudioSource& source(const std::string& name, const Vector3& at, float volume) {
        GameObject& object = runtime.createObject(name);
        object.transform().setPosition(at);
        auto& source = object.addComponent<AudioSource>();
        source.volume = volume;
        return source;
    }
    void listener(const Vector3& at) {
        GameObject& object = runtime.createObject("Oyente");
        object.transform().setPosition(at);
        object.addComponent<AudioListener>();
    }
    // A wall of 4 × 3 m across the z axis, 0.2 m thick.
    GameObject& wall(const std::string& layer, const Vector3& at, bool trigger = false) {
        GameObject& object = runtime.createObject("Muro");
        object.setLayer(runtime.settings().nameToLayer(layer));
        object.transform().setPosition(at);
        auto& collider = object.addComponent<BoxCollider>();
        collider.setSize({4, 3, 0.2f});
        collider.setTrigger(trigger);
        return object;
    }
};

} // namespace soundtest
