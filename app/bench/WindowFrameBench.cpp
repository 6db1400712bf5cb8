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
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "app/window/Window.h"
#include "app/window/WindowRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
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

// The house as the game shows it at the start, the player in the locked room.
void HouseFrame(benchmark::State& state) {
    scenestest::Game game("bench-window");
    std::unique_ptr<app::Window> window = app::Window::open({"bench", 1280, 720, false});
    if (!window) return state.SkipWithError("no window");
    int width = 0, height = 0;
    window->drawableSize(width, height);
    Screen::setResolution(width, height, 96.0f);
    app::WindowRenderer renderer(std::filesystem::path(SEXTAHORA_DATA_DIR) / "shaders");
    if (!game.runtime.loadSceneNow("EscenaJuego")) return state.SkipWithError("EscenaJuego did not load");
    // Put away before its first frame, the culling leaves every floor drawn.
    game.at("Optimizador")->setActive(state.range(1) != 0);
    bool effects = state.range(2) != 0;
    EstadoJuego::estadoJuego->Settings_VHSeffect(effects);
    EstadoJuego::estadoJuego->dificultad =
        effects ? EstadoJuego::Dificultad::Extrema : EstadoJuego::Dificultad::Dificil;
    auto frame = [&] {
        game.runtime.frame(1.0f / 60.0f);
        renderer.draw(game.runtime, width, height);
        window->swap();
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

} // namespace

BENCHMARK_MAIN();
