// sextahora: the game. It plays in a window with sound; --headless runs it without window or
// sound on a fixed frame time.
#include "GameTrace.h"
#include "GameTypes.h"

#include "engine/core/FrameTimes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"

#ifdef SEXTAHORA_WINDOW
#include "app/window/WindowApp.h"
#endif

#include <CLI/CLI.hpp>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Where the run ended: the scene, each player's place and the main camera's direction.
void report(engine::Runtime& runtime) {
    // frameCount comes from the runtime's clock, so an early quit shows here as fewer frames than
    // were asked for.
    engine::Log::message(
        fmt::format("ran {} frames in {}", runtime.clock().frameCount, runtime.activeScene().name));
    for (engine::GameObject* player : runtime.findGameObjectsWithTag("Jugador")) {
        engine::Vector3 at = player->transform().position();
        engine::Log::message(
            fmt::format("{} ends at ({:.2f}, {:.2f}, {:.2f})", player->name(), at.x, at.y, at.z));
    }
    // A scene without a main camera leaves this line out, while the state line below is written
    // either way.
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::Vector3 angles = camera->transform().eulerAngles() + 0.0f; // no "-0.0"
        engine::Log::message(fmt::format("{} looks along yaw {:.1f}, pitch {:.1f}",
                                         camera->gameObject().name(), angles.y, angles.x));
    }
    engine::Log::message(fmt::format("state {}", game::traceState(runtime).dump()));
}

} // namespace

// Sets up in a fixed order: options, runtime, replay and trace, window, seed, input, scene. Then
// either the window runs the frames or the loop at the end does. An input, output or scene that
// fails returns 1, and the places and state are reported only for a run that got to its end.
int main(int argc, char** argv) {
    CLI::App app{"sextahora"};
    bool headless = false;
    std::string scene = "EscenaMenu";
    std::string variant;
    // Optional, so that "not given" differs from 0: without a window, no value means 600 frames
    // and an explicit 0 runs none, going straight to the report.
    std::optional<int> frames;
    std::string dataDir;
    std::string dataRoot;
    std::string screenshot;
    std::string replay;
    std::string trace;
    std::string frameTimes;
    std::optional<std::uint32_t> seed;
    std::vector<int> windowSize;
    app.add_flag("--headless", headless, "run without window or sound");
    app.add_option("--scene", scene, "the scene to start in");
    app.add_option("--variant", variant,
                   "play this variant of the game scene wherever it loads (Halloween: the Halloween event)");
    app.add_option("--frames", frames, "frames to run, then quit (headless: 600)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", dataDir, "folder for preferences and save files");
    app.add_option("--data-root", dataRoot, "folder of the game's data (scenes, Resources, shaders)");
    app.add_option("--screenshot", screenshot, "write a PNG of the last frame (window only), then quit");
    app.add_option("--replay", replay, "play scripted input from a replay file, in the window too");
    app.add_option("--trace", trace,
                   "write the game state as JSON lines, each second of game time and at scene changes");
    app.add_option("--frame-times", frameTimes,
                   "write a line a frame: frame scene wall_us cpu_us (headless)");
    app.add_option("--seed", seed, "seed of the match's random choices (else the replay's, if it has one)");
    app.add_option("--window-size", windowSize, "the window's width and height in pixels (window only)")
        ->expected(2)
        ->check(CLI::Range(64, 4096));
    // Returns from main here on a bad option, and after printing --help, so nothing below sees a
    // negative frame count or a window side outside 64 to 4096.
    CLI11_PARSE(app, argc, argv);

    game::registerTypes();
    engine::RuntimeOptions options;
    options.persistentDataPath = dataDir;
    // An empty --data-root leaves the default in RuntimeOptions standing; the preferences folder
    // above is passed on even when empty.
    if (!dataRoot.empty()) options.dataRoot = dataRoot;
    // Changes the options, so it has to come before the runtime is built from them.
    if (!variant.empty() && !game::useGameSceneVariant(options, variant)) return 1;
    engine::Runtime runtime(options);
    game::install(runtime);
    std::optional<engine::Replay> input;
    // Loads and tests in one step: a replay that does not load ends the run, while no --replay
    // leaves input empty and the later tests on it fail quietly.
    if (!replay.empty() && !(input = engine::Replay::load(replay))) return 1;
    std::ofstream traceFile;
    // Declared after the stream it writes to, so it is destroyed first.
    std::optional<game::GameTrace> tracer;
    if (!trace.empty()) {
        traceFile.open(trace);
        if (!traceFile) {
            engine::Log::error(fmt::format("{}: the trace cannot be written", trace));
            return 1;
        }
        tracer.emplace(runtime, traceFile);
    }
    // Each line is flushed as it is written, so a full disk shows at once.
    auto traced = [&] {
        // Without --trace this succeeds at once, so both the window and the loop below can call it
        // after a frame unconditionally. It holds the locals above by reference, and they outlive
        // the window, which is declared later.
        if (!tracer) return true;
        tracer->afterFrame();
        if (traceFile) return true;
        engine::Log::error(fmt::format("{}: the trace could not be written", trace));
        return false;
    };

#ifdef SEXTAHORA_WINDOW
    std::unique_ptr<app::WindowApp> window;
    if (!headless) {
        app::WindowOptions windowOptions;
        // The condition groups as (no screenshot or frames given). So --screenshot alone runs 1
        // frame, --screenshot with --frames 30 takes the picture after 30, and with neither option
        // no limit is passed.
        windowOptions.frames = screenshot.empty() || frames ? frames : 1;
        windowOptions.screenshot = screenshot;
        // A copy, because input is still needed below: for its seed, and for the scripted backend
        // if the window does not open.
        windowOptions.replay = input;
        windowOptions.afterFrame = traced;
        if (!windowSize.empty()) {
            windowOptions.window.width = windowSize[0];
            windowOptions.window.height = windowSize[1];
        }
        // A null window is not an error: the run goes on below as if --headless had been given.
        window = app::WindowApp::open(runtime, windowOptions);
        if (!window) engine::Log::warning("Running headless");
    }
#endif
    // --seed wins over the replay's seed; with neither, the generator is not seeded here. This
    // must stay above the move of the replay below, which empties it, and above the scene load, so
    // that random choices made while loading follow the seed too.
    if (!seed && input) seed = input->seed;
    if (seed) engine::Random::seed(*seed);
    // Before the scene, which asks the input whether there is a touch screen; the window has
    // its own backend, which plays the replay.
    auto& inputSystem = runtime.system<engine::InputSystem>();
    if (input && !inputSystem.backend())
        inputSystem.setBackend(std::make_unique<engine::ScriptedInput>(std::move(*input)));
    if (!runtime.loadSceneNow(scene)) return 1;
#ifdef SEXTAHORA_WINDOW
    // The window's status becomes the exit code. This path returns before the frame times file is
    // opened, so --frame-times has no effect here.
    if (window) {
        int status = window->run();
        if (status == 0) report(runtime);
        return status;
    }
#endif
    // Reached with --headless, when the window did not open, or in a build without one; it stops
    // before any frame is run.
    if (!screenshot.empty()) {
        engine::Log::error("--screenshot needs the window; none is written");
        return 1;
    }
    std::ofstream timesFile;
    // As with the tracer, the stream is declared first so that it outlives its user.
    std::optional<engine::FrameTimes> timer;
    if (!frameTimes.empty()) {
        timesFile.open(frameTimes);
        if (!timesFile) {
            engine::Log::error(fmt::format("{}: the frame times cannot be written", frameTimes));
            return 1;
        }
        timer.emplace(timesFile);
    }
    // Game time is counted in fixed steps, whatever the wall clock says: the default 600 frames
    // are 10 seconds of game.
    const float kFrameTime = 1.0f / 60.0f;
    const int count = frames.value_or(600);
    // The quit request is tested before each frame, so one made while the scene loads runs no
    // frame at all.
    for (int i = 0; i < count && !runtime.quitRequested(); ++i) {
        if (timer)
            timer->frame(runtime, kFrameTime);
        else
            runtime.frame(kFrameTime);
        if (!traced()) return 1;
    }
    report(runtime);
    // The lines may still sit in the stream's buffer, so a full disk can show only at this flush;
    // a failure from an earlier write is kept by the stream and is caught here as well.
    if (timer && !timesFile.flush()) {
        engine::Log::error(fmt::format("{}: the frame times could not be written in full", frameTimes));
        return 1;
    }
    return 0;
}
