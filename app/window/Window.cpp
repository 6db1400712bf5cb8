/*
 * Opens an SDL window with its OpenGL context, presents frames and reads them back. open does the
 * whole set-up and hands out a Window only when each step worked; the destructor undoes it in
 * reverse, also for a half-made one. The context must be current for the other calls.
 */
#include "app/window/Window.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>

namespace app {

std::unique_ptr<Window> Window::open(const WindowSettings& settings) {
    // Touches arrive as touches only; the game maps them itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Nor does the mouse produce touches, so one press isn't reported twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // An input method's long compositions come whole and its long commits in pieces, none cut
    // at SDL's 32 bytes; it draws its own candidates, the field draws the composition.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::error(fmt::format("No window: {}", SDL_GetError()));
        return nullptr;
    }
    // These attributes apply to windows and contexts made afterwards, so they must precede
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // From here an early return destroys this object, which releases what exists so far and
    // balances SDL_InitSubSystem.
    std::unique_ptr<Window> window(new Window);
    window->m_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->m_window) {
        engine::Log::error(fmt::format("No window: {}", SDL_GetError()));
        return nullptr;
    }
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (!window->m_context) {
        engine::Log::error(fmt::format("No OpenGL 3.3 core context: {}", SDL_GetError()));
        return nullptr;
    }
    // Acts on the current context, which SDL_GL_CreateContext has just made current; glGetString
    // below needs it too.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    engine::Log::message(fmt::format("OpenGL {} on {}",
                                     reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                     reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    return window;
}

Window::~Window() {
    // The context goes before its window, and both before the video subsystem.
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::drawableSize(int& width, int& height) const {
    // On a high-density display this exceeds the window's size: 1280 by 720 at scale 2 gives 2560
    // by 1440.
    SDL_GL_GetDrawableSize(m_window, &width, &height);
}

void Window::swap() {
    SDL_GL_SwapWindow(m_window);
}

std::vector<std::uint8_t> Window::readPixels(int& width, int& height) const {
    // Call before swap, after which the back buffer's contents are undefined.
    drawableSize(width, height);
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, as the buffer's size assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads bottom row first.
    std::vector<std::uint8_t> rows(pixels.size());
    const std::size_t row = std::size_t(width) * 4;
    // With a height of 3, output row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[std::size_t(height - 1 - y) * row], row, &rows[std::size_t(y) * row]);
    return rows;
}

} // namespace app
