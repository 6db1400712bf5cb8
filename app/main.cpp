// sextahora: the game. It plays in a window with sound; --headless runs it without window or
// sound on a fixed frame time.
#include "GameTypes.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/JsonFile.h"

#ifdef SEXTAHORA_WINDOW
#include "app/window/WindowApp.h"
#endif

#include <CLI/CLI.hpp>

#include <cstdint>
#include <memory>
#include <optional>

namespace {

// A replay may carry the seed of the match it was recorded in; a bad file is left for the
// replay reader to report.
std::optional<std::uint32_t> replaySeed(const std::string& file) {
    try {
        engine::Json json = engine::readJsonFile(file);
        if (json.is_object() && json.contains("seed") && json["seed"].is_number_unsigned())
            return json["seed"].get<std::uint32_t>();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"sextahora"};
    bool headless = false;
    std::string scene = "EscenaMenu";
    std::optional<int> frames;
    std::string dataDir;
    std::string dataRoot;
    std::string screenshot;
    std::string replay;
    std::optional<std::uint32_t> seed;
    app.add_flag("--headless", headless, "run without window or sound");
    app.add_option("--scene", scene, "the scene to start in");
    app.add_option("--frames", frames, "frames to run, then quit (headless: 600)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", dataDir, "folder for preferences and save files");
    app.add_option("--data-root", dataRoot, "folder of the game's data (scenes, Resources, shaders)");
    app.add_option("--screenshot", screenshot, "write a PNG of the last frame (window only), then quit");
    app.add_option("--replay", replay, "play scripted input from a replay file (headless)");
    app.add_option("--seed", seed, "seed of the match's random choices (else the replay's, if it has one)");
    CLI11_PARSE(app, argc, argv);

    game::registerTypes();
    engine::RuntimeOptions options;
    options.persistentDataPath = dataDir;
    if (!dataRoot.empty()) options.dataRoot = dataRoot;
    engine::Runtime runtime(options);
    game::install(runtime);

#ifdef SEXTAHORA_WINDOW
    std::unique_ptr<app::WindowApp> window;
    if (!headless) {
        app::WindowOptions windowOptions;
        windowOptions.frames = screenshot.empty() || frames ? frames : 1;
        windowOptions.screenshot = screenshot;
        window = app::WindowApp::open(runtime, windowOptions);
        if (!window) engine::Log::warning("Running headless");
    }
#endif
    if (!seed && !replay.empty()) seed = replaySeed(replay);
    if (seed) engine::Random::seed(*seed);
    if (!runtime.loadSceneNow(scene)) return 1;
#ifdef SEXTAHORA_WINDOW
    if (window) return window->run();
#endif
    if (!screenshot.empty()) {
        engine::Log::error("--screenshot needs the window; none is written");
        return 1;
    }
    if (!replay.empty()) {
        std::optional<engine::Replay> input = engine::Replay::load(replay);
        if (!input) return 1;
        runtime.system<engine::InputSystem>().setBackend(
            std::make_unique<engine::ScriptedInput>(std::move(*input)));
    }
    const float kFrameTime = 1.0f / 60.0f;
    const int count = frames.value_or(600);
    for (int i = 0; i < count && !runtime.quitRequested(); ++i)
        runtime.frame(kFrameTime);
    engine::Log::message(
        fmt::format("ran {} frames in {}", runtime.clock().frameCount, runtime.activeScene().name));
    for (engine::GameObject* player : runtime.findGameObjectsWithTag("Jugador")) {
        engine::Vector3 at = player->transform().position();
        engine::Log::message(
            fmt::format("{} ends at ({:.2f}, {:.2f}, {:.2f})", player->name(), at.x, at.y, at.z));
    }
    return 0;
}
