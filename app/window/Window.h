#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (depth and stencil) through libepoxy.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace app {

struct WindowSettings {
    std::string title = "sextahora";
    int width = 1280;
    int height = 720;
    bool vsync = true;
};

class Window {
public:
    // Null, with the reason logged, when there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return m_window; }
    // The size of what is drawn, in pixels.
    void drawableSize(int& width, int& height) const;
    void swap();
    // The back buffer's pixels as RGBA rows, top row first.
    std::vector<std::uint8_t> readPixels(int& width, int& height) const;

private:
    Window() = default;

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
};

} // namespace app
