#pragma once
// A runtime on the game's resources with only some of the real scenes. A load of any other
// scene logs one error and keeps the scene that runs, so each load request is seen, with the
// time it was made: the scene-loader spy of these tests. Pointers press screen objects
// through the event system, as a finger would.
#include "GameTypes.h"
#include "Scripts/CargandoMenu.h"
#include "tests/support/ComposingInput.h"
#include "tests/support/TestRuntime.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace menutest {

inline constexpr float kFrame = 1.0f / 60.0f;

struct LoadRequest {
    std::string scene;
    double time; // scaled seconds since the first frame of the scene under test
};

class MenuWorld {
public:
    // With a data folder given, preferences and saves go there and outlive the world, so a
    // second world on it is the program's next run.
    MenuWorld(const std::string& name, const std::vector<std::string>& scenes,
              std::filesystem::path data = {})
        : m_root("menu-" + name + "-data"), m_data{data.empty() ? testsupport::freshFolder("menu-" + name)
                                                                : data,
                                                   data.empty()},
          runtime(engine::RuntimeOptions{prepare(m_root, scenes), m_data.path, false}) {
        auto input = std::make_unique<testsupport::ComposingInput>();
        m_input = input.get();
        runtime.system<engine::InputSystem>().setBackend(std::move(input));
    }
    MenuWorld(const MenuWorld&) = delete;
    MenuWorld& operator=(const MenuWorld&) = delete;

    // The input plays the replay from now on; later taps and presses add to it.
    void play(const engine::Replay& replay) {
        auto input = std::make_unique<testsupport::ComposingInput>(replay);
        m_input = input.get();
        runtime.system<engine::InputSystem>().setBackend(std::move(input));
    }
    // Loads a scene and runs its first frame, and in the menu the frames until its loading
    // panel, which catches the pointers, has hidden; request times count from then.
    bool open(const std::string& scene) {
        if (!runtime.loadSceneNow(scene)) return false;
        frame();
        while (CargandoMenu::Instance && CargandoMenu::Instance->gameObject().activeInHierarchy() &&
               runtime.clock().time < 60.0)
            frame();
        m_start = runtime.clock().time;
        return true;
    }
    void frame() {
        runtime.frame(kFrame);
        std::vector<engine::LogLine> lines = m_log.lines();
        for (std::size_t i = m_seen; i < lines.size(); ++i) {
            const std::string& text = lines[i].text;
            for (const char* scene : {"EscenaMenu", "EscenaPatio", "EscenaJuego", "EscenaSalida"}) {
                if (text.find(std::string("'") + scene + "'") != std::string::npos)
                    requests.push_back({scene, runtime.clock().time - m_start});
            }
        }
        m_seen = lines.size();
    }
    // Runs frames until the scene under test has run this long.
    void runUntil(double seconds) {
        while (runtime.clock().time - m_start < seconds - 1e-6)
            frame();
    }
    void runFor(double seconds) { runUntil(elapsed() + seconds); }
    double elapsed() const { return runtime.clock().time - m_start; }

    // The object of that name, shown or hidden; null when there is none.
    engine::GameObject* find(const std::string& name) const {
        for (auto& object : runtime.objects()) {
            if (object->name() == name) return object.get();
        }
        return nullptr;
    }
    // A finger taps the middle of the object's rectangle: down on the next frame, up on the one after.
    void tap(const std::string& name) {
        engine::GameObject* object = find(name);
        ASSERT_NE(object, nullptr) << name;
        tap(centre(*object));
    }
    void tap(engine::Vector2 at) {
        double now = runtime.clock().unscaledTime;
        m_input->add(engine::InputEvent::touch(now, 0, engine::TouchPhase::Began, at));
        m_input->add(engine::InputEvent::touch(now + kFrame, 0, engine::TouchPhase::Ended, at));
        frame();
        frame();
    }
    void press(const std::string& key) {
        double now = runtime.clock().unscaledTime;
        m_input->add(engine::InputEvent::press(now, key));
        m_input->add(engine::InputEvent::release(now + kFrame, key));
        frame();
        frame();
    }
    // Types text, as the keyboard or the on-screen keyboard does, in the next frame.
    void type(const std::string& text) {
        m_input->add(engine::InputEvent::typeText(runtime.clock().unscaledTime, text));
        frame();
    }
    // An input method composes text in the next frame, as it does in the window.
    void compose(const std::string& text) {
        m_input->compose(text);
        frame();
    }
    // Presses a component that acts when a pointer goes down on it, wherever it is on screen.
    static void pointerDown(engine::IPointerDownHandler& handler) {
        engine::PointerEventData data;
        handler.onPointerDown(data);
    }
    static engine::Vector2 centre(engine::GameObject& object) {
        auto corners = engine::RectTransform::ensure(object).worldCorners();
        return engine::Vector2((corners[0] + corners[2]) * 0.5f);
    }

    int errors() const { return m_log.errors(); }
    std::string log() const {
        std::string all;
        for (const engine::LogLine& line : m_log.lines())
            all += line.text + "\n";
        return all;
    }
    std::vector<LoadRequest> requests;

private:
    static std::filesystem::path prepare(const std::filesystem::path& root,
                                         const std::vector<std::string>& scenes) {
        engine::Log::setEcho(false);
        game::registerTypes();
        const std::filesystem::path& data = testsupport::kGameData;
        std::filesystem::copy(data / "Resources", root / "Resources",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(data / "shaders", root / "shaders", std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(data / "ProjectSettings.json", root / "ProjectSettings.json");
        std::filesystem::create_directories(root / "scenes");
        for (const std::string& scene : scenes)
            std::filesystem::copy_file(data / "scenes" / (scene + ".json"),
                                       root / "scenes" / (scene + ".json"));
        return root;
    }

    engine::LogCapture m_log;
    testsupport::TempFolder m_root;
    // Removed once the runtime is gone: its file writer and the services' workers have
    // written by then, and a late write would make the folder again.
    struct DataFolder {
        std::filesystem::path path;
        bool owned;
        ~DataFolder() {
            std::error_code ignored;
            if (owned) std::filesystem::remove_all(path, ignored);
        }
    } m_data;

public:
    engine::Runtime runtime;

private:
    testsupport::ComposingInput* m_input = nullptr;
    double m_start = 0.0;
    std::size_t m_seen = 0;
};

} // namespace menutest
