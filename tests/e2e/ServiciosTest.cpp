// The online services through the real house with the start-up services: the watchdog's
// probes aimed at a server on 127.0.0.1 pause play behind the popup when the server goes and
// resume it when it comes back; the run's analytics log holds its one "login" event.
#include "tests/support/BoundedRun.h"
#include "tests/support/LoopbackServer.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "GameTrace.h"
#include "GameTypes.h"
#include "Services/ConnectivityManager.h"
#include "UserConfig/GameConfigurationScriptableObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct House {
    explicit House(const std::string& name)
        : folder(std::filesystem::temp_directory_path() /
                 ("sextahora-servicios-" + name + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder);
        engine::Log::setEcho(false);
        game::registerTypes();
        runtime =
            std::make_unique<engine::Runtime>(engine::RuntimeOptions{SEXTAHORA_SOURCE_DIR "/data", folder});
        game::install(*runtime);
        // The real configuration, asking for the connection and probing the loopback server.
        auto config =
            runtime->resources().load<GameConfigurationScriptableObject>("Settings/GameConfiguration");
        config->internetConnectionRequired = true;
        config->internetConnectionRetryInterval = 1.0f;
        config->generate204BaseAddress = server.base();
        config->connectTestBaseAddress = server.base();
    }
    ~House() {
        runtime.reset();
        std::filesystem::remove_all(folder);
    }

    void frame() { runtime->frame(1.0f / 60.0f); }
    // Frames until done, at most 20 s of wall time and 20000 frames.
    bool runUntil(const std::function<bool()>& done) {
        return testing_support::runUntil([this] { frame(); }, done, 20.0, 20000);
    }
    nlohmann::json conectividad() { return game::traceState(*runtime)["conectividad"]; }
    double gameTime() const { return runtime->clock().time; }

    testing_support::LoopbackServer server;
    std::filesystem::path folder;
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
};

} // namespace

TEST(Servicios, PullingTheServerDownPausesTheHouseBehindThePopupAndBringingItBackResumes) {
    House house("watchdog");
    ASSERT_TRUE(house.runtime->loadSceneNow("EscenaJuego"));
    ASSERT_TRUE(house.runUntil([&] { return house.conectividad()["estado"] == "online"; }));
    ASSERT_TRUE(EstadoJuego::estadoJuego);

    house.server.stop();
    ASSERT_TRUE(house.runUntil([&] { return house.conectividad()["estado"] == "blocked"; }));
    house.frame();
    EXPECT_EQ(house.conectividad()["popup"], true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(EstadoJuego::estadoJuego->Paused());
    double paused = house.gameTime();
    for (int i = 0; i < 120; ++i)
        house.frame();
    EXPECT_EQ(house.gameTime(), paused) << "play stands still behind the popup";

    house.server.start();
    ASSERT_TRUE(house.runUntil([&] { return house.conectividad()["estado"] == "online"; }));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(EstadoJuego::estadoJuego->Paused());
    for (int i = 0; i < 60; ++i)
        house.frame();
    EXPECT_GT(house.gameTime(), paused + 0.9) << "play goes on";
    EXPECT_EQ(house.conectividad()["popup"], false) << "closed after its exit";
}

TEST(Servicios, TheRunsAnalyticsLogHoldsItsOneLoginEvent) {
    std::filesystem::path log;
    {
        House house("analytics");
        log = house.folder / "analytics.jsonl";
        ASSERT_TRUE(house.runtime->loadSceneNow("EscenaMenu"));
        ASSERT_TRUE(
            house.runUntil([&] { return game::traceState(*house.runtime)["analitica"]["login"] == true; }));
        ASSERT_TRUE(house.runtime->loadSceneNow("EscenaJuego"));
        for (int i = 0; i < 120; ++i)
            house.frame();
        house.runtime.reset();
        std::ifstream in(log);
        std::vector<nlohmann::json> events;
        for (std::string line; std::getline(in, line);)
            events.push_back(nlohmann::json::parse(line));
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["event"], "login");
        EXPECT_EQ(events[0]["parameters"], nlohmann::json::object());
    }
}
