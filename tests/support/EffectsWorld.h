#pragma once
// A runtime on the game's own data with the game's types and hooks, and a temporary store of
// its own; objects built in code, or the real house loaded for a difficulty.
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "GameTypes.h"
#include "tests/support/TestRuntime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace efectos {

struct World : testsupport::TestRuntime {
    explicit World(const std::string& name = "world") : TestRuntime("efectos-" + name) {
        engine::Log::setEcho(false);
        game::registerTypes();
        game::install(runtime);
        engine::Random::seed(11);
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
};

} // namespace efectos
