#pragma once
// A runtime on the game's own data with the game's types and hooks, and a temporary store of
// its own; objects built in code, or the real house loaded for a difficulty.
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "GameTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace efectos {

struct World {
    explicit World(const std::string& name = "world")
        : folder(std::filesystem::temp_directory_path() /
                 ("sextahora-efectos-" + name + "-" + std::to_string(getpid()))),
          runtime(options(folder)) {
        engine::Log::setEcho(false);
        game::install(runtime);
        engine::Random::seed(11);
    }
    ~World() { std::filesystem::remove_all(folder); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i)
            runtime.frame(dt);
    }
    EstadoJuego& estado() {
        engine::GameObject& o = runtime.createObject("EstadoJuego");
        return o.addComponent<EstadoJuego>();
    }
    // The blits of the last frame drawn.
    const std::vector<engine::Blit>& blits() {
        return runtime.system<engine::RenderSystem>().frames().at(0).blits;
    }
    // The object of that name, shown or hidden.
    engine::GameObject& named(const std::string& name) const {
        for (auto& object : runtime.objects()) {
            if (object->name() == name) return *object;
        }
        throw std::runtime_error("no object named " + name);
    }
    // The house loaded, and its first frame run on that difficulty.
    void casa(EstadoJuego::Dificultad dificultad) {
        ASSERT_TRUE(runtime.loadSceneNow("EscenaJuego"));
        EstadoJuego::estadoJuego->dificultad = dificultad;
        frames(2);
    }

    std::filesystem::path folder;
    engine::Runtime runtime;

private:
    static engine::RuntimeOptions options(const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        game::registerTypes();
        return engine::RuntimeOptions{SEXTAHORA_SOURCE_DIR "/data", folder};
    }
};

} // namespace efectos
