#include "app/window/WindowApp.h"

#include "sdk/ads/AdsService.h"

#include "app/window/OpenAlBackend.h"
#include "app/window/SdlInput.h"
#include "app/window/WindowRenderer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"

#include <algorithm>
#include <chrono>
#include <thread>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace app {

namespace {
constexpr double kFixedFrame = 1.0 / 60.0; // the headless program's frame, in seconds
constexpr double kMostMadeUp = 0.25;       // seconds a replay in the window may catch up at once
} // namespace

// The last argument is the row stride in bytes, so the rows must be tightly packed with 4 bytes a
// pixel.
bool writePng(const std::string& file, const std::uint8_t* pixels, int width, int height) {
    if (stbi_write_png(file.c_str(), width, height, 4, pixels, width * 4)) return true;
    engine::Log::error(fmt::format("The screenshot could not be written to '{}'", file));
    return false;
}

std::unique_ptr<WindowApp> WindowApp::open(engine::Runtime& runtime, WindowOptions options) {
    // A screenshot run draws on a fixed clock, as fast as it can.
    if (!options.screenshot.empty()) options.window.vsync = false;
    std::unique_ptr<Window> window = Window::open(options.window);
    if (!window) return nullptr;
    return std::unique_ptr<WindowApp>(new WindowApp(runtime, std::move(options), std::move(window)));
}

WindowApp::WindowApp(engine::Runtime& runtime, WindowOptions options, std::unique_ptr<Window> window)
    : m_runtime(runtime), m_options(std::move(options)), m_window(std::move(window)) {
    m_renderer = std::make_unique<WindowRenderer>(runtime.options().dataRoot / "shaders");
    auto input = std::make_unique<SdlInput>(runtime, m_window->handle());
    m_input = input.get();
    m_input->updateScreen();
    if (m_options.replay) {
        m_input->playReplay(std::make_unique<engine::ScriptedInput>(std::move(*m_options.replay)));
        m_options.replay.reset();
        m_replaying = true;
    }
    runtime.system<engine::InputSystem>().setBackend(std::move(input));
    runtime.system<engine::AudioSystem>().setBackend(OpenAlBackend::open());
    // A person at the controls closes the simulated SDK's ads with their close button.
    if (auto* ads = dynamic_cast<sdk::ads::SimulatedAds*>(&runtime.system<sdk::ads::AdsService>().sdk()))
        ads->setClosedByPerson(!m_replaying && m_options.screenshot.empty());
}

WindowApp::~WindowApp() {
    // The backends go before the window and the sound device they use.
    m_runtime.system<engine::InputSystem>().setBackend(nullptr);
    m_runtime.system<engine::AudioSystem>().setBackend(nullptr);
}

int WindowApp::run() {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](double s) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    };
    // A screenshot and a replay step the headless program's fixed frame, so that they play what
    // it plays; only a screenshot runs unpaced.
    const bool screenshot = !m_options.screenshot.empty();
    const bool fixed = screenshot || m_replaying;
    auto last = Clock::now();
    auto deadline = last; // when the replay's current frame is due to end
    for (int frame = 0; !m_runtime.quitRequested() && (!m_options.frames || frame < *m_options.frames);
         ++frame) {
        auto now = Clock::now();
        float dt = fixed ? float(kFixedFrame) : std::chrono::duration<float>(now - last).count();
        last = now;
        m_runtime.frame(dt);
        if (m_options.afterFrame && !m_options.afterFrame()) return 1;
        m_input->applyCursor();
        m_input->applyTextInput();

        int width = 0, height = 0;
        m_window->drawableSize(width, height);
        m_renderer->draw(m_runtime, width, height);
        if (screenshot && m_options.frames && frame + 1 == *m_options.frames) {
            std::vector<std::uint8_t> pixels = m_window->readPixels(width, height);
            if (!writePng(m_options.screenshot, pixels.data(), width, height)) return 1;
        }
        m_window->swap();

        if (screenshot) continue;
        if (m_replaying) {
            // The rest of the frame's fixed time is slept, so the replay's game time is the
            // watcher's whatever frame rate the display holds or the game asks for. A late frame
            // is made up by the next ones running unslept, but never by more than kMostMadeUp,
            // so a slow stretch does not end in a rush.
            deadline = std::max(deadline + seconds(kFixedFrame), Clock::now() - seconds(kMostMadeUp));
            std::this_thread::sleep_until(deadline);
        } else if (int rate = engine::Application::targetFrameRate(); rate > 0) {
            std::this_thread::sleep_until(now + seconds(1.0 / rate));
        }
    }
    return 0;
}

} // namespace app
