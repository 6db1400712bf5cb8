#pragma once
// A runtime with the game state, the configuration accessor and the connectivity watchdog
// alone, its probes aimed at a server on 127.0.0.1. The data root holds two empty scenes and,
// unless a test leaves it out, the popup's template. Frames are 1/60 s of real time each,
// while the probes take wall time: runUntil runs frames until a condition holds, bounded in
// frames and in wall time.
#include "BoundedRun.h"
#include "LoopbackServer.h"
#include "TestRuntime.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Core/GameConfigurationAccesor.h"
#include "GameTypes.h"
#include "Services/ConnectivityManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace connectivitytest {

// Fills a fresh data root, and answers it.
inline const std::filesystem::path& fillDataRoot(const std::filesystem::path& root, bool withPopup) {
    const std::filesystem::path& source = testsupport::kGameData;
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "Resources" / "Prefabs");
    std::filesystem::copy_file(source / "ProjectSettings.json", root / "ProjectSettings.json");
    for (const char* scene : {"Uno", "Dos"})
        std::ofstream(root / "scenes" / (std::string(scene) + ".json")) << R"({"objects": []})";
    if (withPopup) {
        std::filesystem::copy_file(source / "Resources/Prefabs/ConnectivityErrorPopup.json",
                                   root / "Resources/Prefabs/ConnectivityErrorPopup.json");
    }
    return root;
}

struct Options {
    bool required = true;
    float retryInterval = 1.0f;
    bool withPopup = true;
};

class ConnectivityWorld {
public:
    explicit ConnectivityWorld(const std::string& name, Options options = {})
        : m_root("connectivity-" + name),
          runtime(engine::RuntimeOptions{fillDataRoot(m_root, options.withPopup), m_root / "persistent"}) {
        engine::Log::setEcho(false);
        game::registerTypes();
        config = std::make_shared<GameConfigurationScriptableObject>();
        config->internetConnectionRequired = options.required;
        config->internetConnectionRetryInterval = options.retryInterval;
        config->generate204BaseAddress = server.base();
        config->connectTestBaseAddress = server.base();
        runtime.loadSceneNow("Uno");
        engine::GameObject& services = runtime.createObject("Servicios");
        services.setActive(false);
        services.addComponent<GameConfigurationAccesor>().gameConfiguration = config;
        estado = &services.addComponent<EstadoJuego>();
        watchdog = &services.addComponent<ConnectivityManager>();
        services.setActive(true);
    }

    void frame() { runtime.frame(1.0f / 60.0f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    double now() const { return runtime.clock().unscaledTime; }
    // Frames until done, at most 20 s of wall time and 20000 frames.
    bool runUntil(const std::function<bool()>& done) {
        return testing_support::runUntil([this] { frame(); }, done, 20.0, 20000);
    }
    int probes() const { return server.requests("/generate_204") + server.requests("/connecttest.txt"); }
    bool blocked() const { return watchdog->CurrentState() == ConnectivityManager::State::Blocked; }

    testing_support::LoopbackServer server;

private:
    testsupport::TempFolder m_root;

public:
    engine::LogCapture log;
    engine::Runtime runtime;
    std::shared_ptr<GameConfigurationScriptableObject> config;
    EstadoJuego* estado = nullptr;
    ConnectivityManager* watchdog = nullptr;
};

} // namespace connectivitytest
