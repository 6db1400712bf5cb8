// The window's frame cost on a scene of 2,000 boxes under a few lights, in a 1280 x 720
// window (run it under Xvfb for the software renderer):
//  - Submit: the CPU time to hand one frame to OpenGL, without waiting for the GPU;
//  - Frame: a whole frame, the game's step, drawing and the wait for the picture, as frames per second.
// Static boxes are merged into batches; dynamic ones sharing mesh, material and lights are
// drawn as instances of one call.
//  - HouseFrame: a whole frame of the game scene from the player's eyes, its median in ms,
//    over the game's first 240 frames (after: 0), when the opening blink's eyelids cover
//    the screen in half of them, or over 240 frames from 6 s on (after: 6), eyes open;
//    with the per-floor culling on or off (culling), and with the tape look and the black
//    fog on or both off (effects).
//  - WholeMatch: the hardest difficulty's recorded match (data/replays/camino-extrema.json) from
//    the menu through the yard, the house and the exit back to the menu, every frame's game
//    step, drawing and wait for the picture timed on the wall clock, unpaced: the median and
//    99th percentile in ms, the share of frames over 1/60 s, the frames a second the whole
//    match ran at, and the house's median frame with its parts (the game's step, handing the
//    picture to OpenGL, the swap and the wait for it). It holds 60 fps where its p99 stays
//    under 16.7 ms.
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "app/window/Window.h"
#include "app/window/WindowRenderer.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/SceneWorld.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <unistd.h>

namespace {

using namespace engine;

constexpr int kObjects = 2000;

struct Scene {
    explicit Scene(bool statics)
        : folder(std::filesystem::temp_directory_path() /
                 ("sextahora-bench-window-" + std::to_string(getpid()))),
          runtime((registerRenderTypes(), RuntimeOptions{SEXTAHORA_DATA_DIR, folder})),
          window(app::Window::open({"bench", 1280, 720, false})) {
        if (!window) return;
        int width = 0, height = 0;
        window->drawableSize(width, height);
        Screen::setResolution(width, height, 96.0f);
        renderer =
            std::make_unique<app::WindowRenderer>(std::filesystem::path(SEXTAHORA_DATA_DIR) / "shaders");

        GameObject& eye = runtime.createObject("Camera");
        eye.setTag("MainCamera");
        eye.addComponent<Camera>();
        eye.transform().setPosition({0.0f, 12.0f, -30.0f});
        eye.transform().setEulerAngles({25.0f, 0.0f, 0.0f});
        GameObject& sun = runtime.createObject("Sun");
        sun.addComponent<Light>().type = LightType::Directional;
        sun.transform().setEulerAngles({50.0f, 30.0f, 0.0f});
        for (int i = 0; i < 6; ++i) {
            GameObject& lamp = runtime.createObject("Lamp");
            Light& light = lamp.addComponent<Light>();
            light.range = 12.0f;
            light.color = {1.0f, 0.8f, 0.6f, 1.0f};
            lamp.transform().setPosition({float(i * 8 - 20), 2.0f, float(i * 6)});
        }

        std::shared_ptr<Shader> standard = Shader::find("Standard");
        std::vector<std::shared_ptr<Material>> materials;
        for (int i = 0; i < 8; ++i) {
            materials.push_back(std::make_shared<Material>(standard));
            materials.back()->setColor({0.2f + 0.1f * float(i), 0.5f, 0.8f - 0.1f * float(i), 1.0f});
        }
        std::shared_ptr<Mesh> cube = Mesh::primitive(PrimitiveType::Cube);
        for (int i = 0; i < kObjects; ++i) {
            GameObject& box = runtime.createObject("Box");
            box.setStatic(statics);
            box.addComponent<MeshFilter>().mesh = cube;
            box.addComponent<MeshRenderer>().setSharedMaterial(materials[std::size_t(i) % materials.size()]);
            box.transform().setPosition({float(i % 50) * 1.5f - 37.0f, 0.0f, float(i / 50) * 1.5f});
        }
        runtime.frame(1.0f / 60.0f);
    }
    ~Scene() {
        renderer.reset();
        window.reset();
        std::filesystem::remove_all(folder);
    }

    void draw() {
        int width = 0, height = 0;
        window->drawableSize(width, height);
        renderer->draw(runtime, width, height);
    }

    std::filesystem::path folder;
    Runtime runtime;
    std::unique_ptr<app::Window> window;
    std::unique_ptr<app::WindowRenderer> renderer;
};

void Submit(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    if (!scene.window) return state.SkipWithError("no window");
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        scene.draw();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Not counted: the GPU's work, so that frames do not queue up behind each other.
        glFinish();
        scene.window->swap();
    }
}
BENCHMARK(Submit)->ArgName("static")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

void Frame(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    if (!scene.window) return state.SkipWithError("no window");
    for (auto _ : state) {
        scene.runtime.frame(1.0f / 60.0f);
        scene.draw();
        scene.window->swap();
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Frame)->ArgName("static")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's runtime on its data, with a 1280 x 720 window and its renderer (none without a display).
struct GameOnScreen {
    explicit GameOnScreen(const std::string& name)
        : game(name), window(app::Window::open({"bench", 1280, 720, false})) {
        if (!window) return;
        window->drawableSize(width, height);
        Screen::setResolution(width, height, 96.0f);
        renderer =
            std::make_unique<app::WindowRenderer>(std::filesystem::path(SEXTAHORA_DATA_DIR) / "shaders");
    }

    scenestest::Game game;
    std::unique_ptr<app::Window> window;
    int width = 0, height = 0;
    std::unique_ptr<app::WindowRenderer> renderer;
};

// The house as the game shows it at the start, the player in the locked room.
void HouseFrame(benchmark::State& state) {
    GameOnScreen screen("bench-window");
    if (!screen.window) return state.SkipWithError("no window");
    scenestest::Game& game = screen.game;
    if (!game.runtime.loadSceneNow("EscenaJuego")) return state.SkipWithError("EscenaJuego did not load");
    // Put away before its first frame, the culling leaves every floor drawn.
    game.at("Optimizador")->setActive(state.range(1) != 0);
    bool effects = state.range(2) != 0;
    EstadoJuego::estadoJuego->Settings_VHSeffect(effects);
    EstadoJuego::estadoJuego->dificultad =
        effects ? EstadoJuego::Dificultad::Extrema : EstadoJuego::Dificultad::Dificil;
    auto frame = [&] {
        game.runtime.frame(1.0f / 60.0f);
        screen.renderer->draw(game.runtime, screen.width, screen.height);
        screen.window->swap();
        glFinish();
    };
    for (std::int64_t i = 0; i < state.range(0) * 60; ++i)
        frame();
    std::vector<double> times;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        frame();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
}
BENCHMARK(HouseFrame)
    ->ArgNames({"after", "culling", "effects"})
    ->Args({0, 1, 1})
    ->ArgsProduct({{6}, {1, 0}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(240);

// One frame of a match in the window: its parts in ms on the wall clock.
struct MatchFrame {
    double step, draw, wait; // the game's step; handing the picture to OpenGL; the swap and the finish
    bool house;
    double total() const { return step + draw + wait; }
};

double medianOf(std::vector<MatchFrame> frames, double (*part)(const MatchFrame&), double p = 0.5) {
    std::vector<double> values;
    for (const MatchFrame& f : frames)
        values.push_back(part(f));
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

void WholeMatch(benchmark::State& state) {
    std::optional<Replay> replay = Replay::load(SEXTAHORA_SOURCE_DIR "/data/replays/camino-extrema.json");
    if (!replay || !replay->seed) return state.SkipWithError("the match does not load");
    std::vector<MatchFrame> frames;
    double seconds = 0.0;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    for (auto _ : state) {
        GameOnScreen screen("bench-window-match");
        if (!screen.window) return state.SkipWithError("no window");
        scenestest::Game& game = screen.game;
        game::install(game.runtime);
        Random::seed(*replay->seed);
        game.runtime.system<InputSystem>().setBackend(std::make_unique<ScriptedInput>(*replay));
        if (!game.runtime.loadSceneNow("EscenaMenu")) return state.SkipWithError("EscenaMenu did not load");
        frames.clear();
        Clock::time_point matchStart = Clock::now();
        for (int changes = 0, scene = game.runtime.activeScene().handle;
             changes < 4 && frames.size() < 150 * 60;) {
            Clock::time_point start = Clock::now();
            game.runtime.frame(1.0f / 60.0f);
            Clock::time_point stepped = Clock::now();
            screen.renderer->draw(game.runtime, screen.width, screen.height);
            Clock::time_point drawn = Clock::now();
            screen.window->swap();
            glFinish();
            frames.push_back({ms(start, stepped), ms(stepped, drawn), ms(drawn, Clock::now()),
                              game.runtime.activeScene().name == "EscenaJuego"});
            changes += game.runtime.activeScene().handle != scene ? 1 : 0;
            scene = game.runtime.activeScene().handle;
        }
        seconds = std::chrono::duration<double>(Clock::now() - matchStart).count();
    }
    std::vector<MatchFrame> house;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(house),
                 [](const MatchFrame& f) { return f.house; });
    auto total = [](const MatchFrame& f) { return f.total(); };
    state.counters["frames"] = double(frames.size());
    state.counters["fps"] = double(frames.size()) / seconds;
    state.counters["late_share"] =
        double(std::count_if(frames.begin(), frames.end(),
                             [](const MatchFrame& f) { return f.total() > 1000.0 / 60.0; })) /
        double(frames.size());
    state.counters["median_ms"] = medianOf(frames, total);
    state.counters["p99_ms"] = medianOf(frames, total, 0.99);
    state.counters["house_median_ms"] = medianOf(house, total);
    state.counters["house_step_ms"] = medianOf(house, [](const MatchFrame& f) { return f.step; });
    state.counters["house_draw_ms"] = medianOf(house, [](const MatchFrame& f) { return f.draw; });
    state.counters["house_wait_ms"] = medianOf(house, [](const MatchFrame& f) { return f.wait; });
}
BENCHMARK(WholeMatch)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
