#pragma once
// The game scene "EscenaJuego" on the game's own data, run frame by frame on a manual clock of
// 0.02 s frames, with scripted input and a persistent folder of its own. The player's deaths,
// look-at and blink are tested in it. A variant of the game scene ("Halloween") plays in its
// place when named.
#include "GameTypes.h"
#include "UnSoloMartillo.h"
#include "tests/support/TestRuntime.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"
#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "Scripts/EstadoEscena.h"
#include "Scripts/Jugador.h"
#include "Scripts/UI_Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/FileWriter.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace housetest {

using namespace engine;

constexpr float kFrame = testsupport::kFixedStep;

struct House : testsupport::TestRuntime {
    explicit House(const std::string& variant = {})
        : TestRuntime("house", testsupport::kGameData, variantOf(variant)) {
        game::registerTypes();
        auto scripted = std::make_unique<ScriptedInput>(Replay{false, {}});
        input = scripted.get();
        runtime.system<InputSystem>().setBackend(std::move(scripted));
        EXPECT_TRUE(runtime.loadSceneNow("EscenaJuego"));
        un_solo_martillo(runtime, "Martillo2"); // the kitchen's, which the tests take
        frames(1);
        jugador = runtime.findObjectOfType<Jugador>();
        EXPECT_NE(jugador, nullptr);
    }
    void frames(int count) { steps(count); }
    // Runs frames until the scaled clock has gone `seconds` past `from`.
    void until(double from, double seconds) {
        while (runtime.clock().time < from + seconds - 1e-6)
            frames(1);
    }
    double now() const { return runtime.clock().time; }
    // Past the opening blink, which gives the player control at 6.67 s.
    void openEyes() { until(0.0, 7.0); }

    GameObject* hud(Ref<GameObject> UI_Canvas::*slot) const {
        return (UI_Canvas::ui_canvas.get()->*slot).get();
    }
    bool shown(Ref<GameObject> UI_Canvas::*slot) const {
        GameObject* object = hud(slot);
        return object && object->activeInHierarchy();
    }
    int hora() const { return EstadoEscena::estadoEscena->hora; }
    bool controlled() const {
        return jugador->controlador_movimiento->enabled() && jugador->controlador_camara->enabled();
    }
    bool playing(const std::string& state) const {
        return jugador->camara_animator->enabled() &&
               jugador->camara_animator->getCurrentAnimatorStateInfo(0).isName(state);
    }
    const std::string& scene() const { return runtime.activeScene().name; }

    ScriptedInput* input = nullptr;
    Jugador* jugador = nullptr;

private:
    static std::map<std::string, std::string> variantOf(const std::string& variant) {
        if (variant.empty()) return {};
        RuntimeOptions options{testsupport::kGameData, {}};
        EXPECT_TRUE(game::useGameSceneVariant(options, variant));
        return options.sceneVariants;
    }
};

} // namespace housetest
