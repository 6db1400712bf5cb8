#pragma once
// A runtime with the game's layers and types and no scene, and builders for the sound tests:
// sources, a listener, walls on a layer.
#include "GameTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace soundtest {

using namespace engine;

inline constexpr float kFrame = 1.0f / 60.0f;

class SoundWorld {
public:
    SoundWorld()
        : m_folder(std::filesystem::temp_directory_path() / ("sextahora-sound-" + std::to_string(getpid()))),
          runtime(prepare(m_folder)) {}
    ~SoundWorld() { std::filesystem::remove_all(m_folder); }
    SoundWorld(const SoundWorld&) = delete;
    SoundWorld& operator=(const SoundWorld&) = delete;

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
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.frame(kFrame);
    }

private:
    static RuntimeOptions prepare(const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        game::registerTypes();
        return RuntimeOptions{SEXTAHORA_SOURCE_DIR "/data", folder, false};
    }
    std::filesystem::path m_folder;

public:
    Runtime runtime;
};

} // namespace soundtest
