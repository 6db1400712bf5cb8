#pragma once
// What the physics benchmarks share: a runtime with the physics types on a data folder of its
// own, and static boxes placed in it.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"

#include <filesystem>
#include <string>
#include <unistd.h>

struct PhysicsBenchWorld {
    explicit PhysicsBenchWorld(const char* name)
        : folder(std::filesystem::temp_directory_path() /
                 ("sextahora-bench-" + std::string(name) + "-" + std::to_string(::getpid()))),
          runtime(engine::RuntimeOptions{SEXTAHORA_SOURCE_DIR "/data", folder, false}) {
        engine::registerPhysicsTypes();
        engine::Log::setEcho(false);
    }
    ~PhysicsBenchWorld() { std::filesystem::remove_all(folder); }

    engine::BoxCollider& box(const engine::Vector3& position, const engine::Vector3& size) {
        engine::GameObject& o = runtime.createObject("box");
        o.transform().setPosition(position);
        auto& b = o.addComponent<engine::BoxCollider>();
        b.setSize(size);
        return b;
    }

    std::filesystem::path folder;
    engine::Runtime runtime;
};
