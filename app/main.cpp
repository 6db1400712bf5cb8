// sextahora: the game. --headless runs it without window or sound on a fixed frame time.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"sextahora"};
    bool headless = false;
    std::string scene = "EscenaMenu";
    int frames = 600;
    std::string dataDir;
    app.add_flag("--headless", headless, "run without window or sound");
    app.add_option("--scene", scene, "the scene to start in");
    app.add_option("--frames", frames, "frames to run, then quit")->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", dataDir, "folder for preferences and save files");
    CLI11_PARSE(app, argc, argv);

    engine::RuntimeOptions options;
    options.persistentDataPath = dataDir;
    engine::Runtime runtime(options);
    if (!runtime.loadSceneNow(scene)) return 1;
    const float kFrameTime = 1.0f / 60.0f;
    for (int i = 0; i < frames && !runtime.quitRequested(); ++i) runtime.frame(kFrameTime);
    engine::Log::message(fmt::format("ran {} frames in {}", runtime.clock().frameCount, runtime.activeScene().name));
    return 0;
}
