// A whole match with every service on its own thread: the main road's replay plays from the
// menu through the yard, the house and the exit back to the menu while the simulated ads answer
// from their delivery thread, the sign-in and the analytics from their workers, and the
// connectivity watchdog probes a server on 127.0.0.1 from its request threads. ./test --tsan
// runs it under ThreadSanitizer too, where a race between those threads and the frame fails it.
#include "tests/support/LoopbackServer.h"

#include "GameTrace.h"
#include "GameTypes.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "UserConfig/GameConfigurationScriptableObject.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInput.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const std::vector<std::string> kWholeRoad = {"EscenaMenu", "EscenaPatio", "EscenaJuego", "EscenaSalida",
                                             "EscenaMenu"};

} // namespace

TEST(WholeMatchServices, TheMainRoadEscapesAndReturnsToTheMenuWithEveryServiceDeliveringFromItsThread) {
    std::optional<engine::Replay> replay =
        engine::Replay::load(SEXTAHORA_SOURCE_DIR "/data/replays/camino-facil.json");
    ASSERT_TRUE(replay && replay->seed);
    testing_support::LoopbackServer server;
    auto folder = std::filesystem::temp_directory_path() / ("sextahora-hilos-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    engine::LogCapture log;
    engine::Log::setEcho(false);
    game::registerTypes();
    std::vector<std::string> scenes;
    nlohmann::json atTheDoor, atTheEnd;
    bool everOnline = false, everBlocked = false;
    {
        engine::Runtime runtime(engine::RuntimeOptions{SEXTAHORA_SOURCE_DIR "/data", folder});
        game::install(runtime);
        auto config =
            runtime.resources().load<GameConfigurationScriptableObject>("Settings/GameConfiguration");
        config->internetConnectionRequired = true;
        config->generate204BaseAddress = server.base();
        config->connectTestBaseAddress = server.base();
        engine::Random::seed(*replay->seed);
        runtime.system<engine::InputSystem>().setBackend(std::make_unique<engine::ScriptedInput>(*replay));
        ASSERT_TRUE(runtime.loadSceneNow("EscenaMenu"));
        scenes = {runtime.activeScene().name};
        for (int i = 0; i < 150 * 60 && scenes.size() < kWholeRoad.size(); ++i) {
            runtime.frame(1.0f / 60.0f);
            if (runtime.activeScene().name != scenes.back()) scenes.push_back(runtime.activeScene().name);
            nlohmann::json state = game::traceState(runtime);
            everOnline = everOnline || state["conectividad"]["estado"] == "online";
            everBlocked = everBlocked || state["conectividad"]["estado"] == "blocked";
            if (atTheDoor.is_null() && PuertaFinal::puertaFinal && PuertaFinal::puertaFinal->abierta)
                atTheDoor = state;
            atTheEnd = state;
        }
    }
    std::filesystem::remove_all(folder);
    EXPECT_EQ(scenes, kWholeRoad);
    ASSERT_FALSE(atTheDoor.is_null()) << "the final door opened";
    EXPECT_EQ(atTheDoor["bloqueos"], nlohmann::json({{"desbloqueadas", 3}, {"cuota", 3}}));
    EXPECT_TRUE(everOnline) << "the watchdog's probes reached the server";
    EXPECT_FALSE(everBlocked);
    EXPECT_EQ(atTheEnd["analitica"]["login"], true);
    EXPECT_GE(atTheEnd["anuncios"]["intersticiales"], 1)
        << "the menu's interstitial, shown by the ads' thread";
    EXPECT_EQ(log.errors(), 0);
}
