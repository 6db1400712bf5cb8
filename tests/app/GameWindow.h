#pragma once
// A game scene of the real data drawn in the test's own process on a window of a chosen size, with
// the pictures read back and places of the interface found on them.
#include "WindowTesting.h"

#include "app/window/Window.h"
#include "app/window/WindowRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace windowtest {

struct Area {
    int x0, y0, x1, y1; // pixels of the picture, top row first; x1 and y1 past the end
};

class GameWindow {
public:
    // False when there is no display or no window. Touch: the scene starts as on a touch screen.
    // Opening again closes what was open first.
    bool open(const std::string& scene, int width, int height, bool touch = false) {
        close();
        if (!m_display.use()) return false;
        m_width = width, m_height = height;
        game = std::make_unique<scenestest::Game>("window-" + scene);
        engine::Replay screen;
        screen.touchSupported = touch;
        game->runtime.system<engine::InputSystem>().setBackend(
            std::make_unique<engine::ScriptedInput>(screen));
        window = app::Window::open({"game", width, height, false});
        if (!window) return false;
        engine::Screen::setResolution(width, height, 96.0f);
        renderer =
            std::make_unique<app::WindowRenderer>(std::filesystem::path(SEXTAHORA_DATA_DIR) / "shaders");
        return game->runtime.loadSceneNow(scene);
    }
    ~GameWindow() { close(); }
    void close() {
        renderer.reset();
        window.reset();
        game.reset();
    }

    // Runs the frames, drawing each, and reads back the last.
    Picture draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            game->runtime.frame(1.0f / 60.0f);
            renderer->draw(game->runtime, m_width, m_height);
        }
        Picture picture;
        picture.rgba = window->readPixels(picture.width, picture.height);
        window->swap();
        return picture;
    }

    // Where a rectangle of an overlay canvas lies on the picture.
    Area areaOf(const engine::RectTransform& rect) const {
        auto corners = rect.worldCorners();
        auto [xs, xe] = std::minmax({corners[0].x, corners[2].x});
        auto [ys, ye] = std::minmax({corners[0].y, corners[2].y});
        return {std::max(0, int(xs)), std::max(0, m_height - int(ye)), std::min(m_width, int(xe)),
                std::min(m_height, m_height - int(ys))};
    }

    std::unique_ptr<scenestest::Game> game;
    std::unique_ptr<app::Window> window;
    std::unique_ptr<app::WindowRenderer> renderer;

private:
    VirtualDisplay m_display;
    int m_width = 0, m_height = 0;
};

// The relative luminance of a pixel (sRGB), and the contrast ratio of two: 1 (the same) to 21.
inline double luminance(Pixel p) {
    auto linear = [](int c) {
        double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
}
inline double contrast(Pixel a, Pixel b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace windowtest
