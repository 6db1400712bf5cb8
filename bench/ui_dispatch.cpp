// One pointer event dispatched over 500 UI elements: a canvas holding a grid of 500 buttons
// (image, button, and a label that does not take pointers), the pointer over the first
// one drawn, so that the hit test passes every button above it. Also the per-frame canvas
// refresh that lists those graphics for the hit test and the drawing.
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace engine;

namespace {

struct Grid {
    static constexpr int kColumns = 25, kRows = 20; // 500 buttons, 48 x 32 pixels apart

    Runtime runtime{
        RuntimeOptions{SEXTAHORA_DATA_DIR, std::filesystem::temp_directory_path() / "sextahora-bench-ui"}};
    int clicks = 0;

    Grid() {
        Canvas& canvas = runtime.createObject("Canvas").addComponent<Canvas>();
        for (int i = 0; i < kColumns * kRows; ++i) {
            GameObject& object = runtime.createObject("Button");
            object.transform().setParent(&canvas.transform(), false);
            auto& rect = object.addComponent<RectTransform>();
            rect.setAnchorMin({0, 0});
            rect.setAnchorMax({0, 0});
            rect.setSizeDelta({40, 24});
            rect.setAnchoredPosition(
                {24.0f + 48.0f * float(i % kColumns), 20.0f + 32.0f * float(i / kColumns)});
            object.addComponent<Image>();
            object.addComponent<Button>().onClick.add([this] { ++clicks; });
            GameObject& label = runtime.createObject("Label");
            label.transform().setParent(&object.transform(), false);
            label.addComponent<RectTransform>();
            auto& text = label.addComponent<Text>();
            text.text = "Button";
            text.raycastTarget = false;
        }
        runtime.frame(1.0f / 60.0f);
    }
    EventSystem& events() { return runtime.system<EventSystem>(); }
};

// Each iteration is one event: the finger moves a pixel back or forth while held down,
// which hit-tests, hovers and drags.
void pointerMoveOverFiveHundred(benchmark::State& state) {
    Grid grid;
    EventSystem& events = grid.events();
    events.processPointer({0, {24, 20}, true, false});
    float x = 24.0f;
    for (auto _ : state) {
        x = x == 24.0f ? 25.0f : 24.0f;
        events.processPointer({0, {x, 20}, false, false});
    }
}
BENCHMARK(pointerMoveOverFiveHundred)->Unit(benchmark::kMicrosecond);

// Each iteration is two events, a press and its release: enter, down, up, click, exit.
void tapOverFiveHundred(benchmark::State& state) {
    Grid grid;
    EventSystem& events = grid.events();
    for (auto _ : state) {
        events.processPointer({0, {24, 20}, true, false});
        events.processPointer({0, {24, 20}, false, true});
    }
    if (grid.clicks != int(state.iterations())) state.SkipWithError("a tap did not click");
}
BENCHMARK(tapOverFiveHundred)->Unit(benchmark::kMicrosecond);

// Once per frame, before the pointers: place the canvas, apply layouts, list the graphics.
void canvasRefreshOfFiveHundred(benchmark::State& state) {
    Grid grid;
    EventSystem& events = grid.events();
    for (auto _ : state)
        events.refreshCanvases();
}
BENCHMARK(canvasRefreshOfFiveHundred)->Unit(benchmark::kMicrosecond);

} // namespace
