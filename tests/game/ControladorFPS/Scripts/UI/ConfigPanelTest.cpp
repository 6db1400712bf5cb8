// The settings panel in the real house: what its first frame pushes to the game, a stored
// transparency outside the slider's range, and changes kept for the next run.
#include "tests/support/MenuWorld.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"
#include "ControladorFPS/Scripts/UI/ConfigPanel.h"
#include "Scripts/UI/BotonConfiguracion.h"

#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <map>

using menutest::MenuWorld;

namespace {

// A world with the house scene open. A data folder passed in lets two instances, one after the
// other, share what the settings store.
struct House : MenuWorld {
    explicit House(const std::string& name, std::filesystem::path data = {})
        : MenuWorld(name, {"EscenaJuego"}, std::move(data)) {
        // EXPECT and not ASSERT: a fatal assertion returns from its function, which a constructor
        // does not allow. A scene that fails to open is reported and the test runs on.
        EXPECT_TRUE(open("EscenaJuego"));
    }
    // The HUD's settings button shows the panel, whose first frame is the next one.
    ConfigPanel& show() {
        pointerDown(*find("Configuracion")->getComponent<BotonConfiguracion>());
        // Without this frame the panel would be returned before it had read the store, and the
        // tests look at its sliders straight away.
        frame();
        return *find("CartelConfiguracion")->getComponent<ConfigPanel>();
    }
    FP_CameraLook& look() { return *runtime.findObjectOfType<FP_CameraLook>(); }
    EstadoJuego& estado() { return *EstadoJuego::estadoJuego; }
};

} // namespace

TEST(ConfigPanel, FirstShownFrameRaisesFiveSettingsOnceAndNotTheSensitivity) {
    House world("config-eventos");
    // Both are stored before the panel is first shown, since its first frame reads them. The 1
    // comes back through the ShowClues event, the 3 only through the camera's look.
    engine::PlayerPrefs::setFloat("Sensitivity", 3.0f);
    engine::PlayerPrefs::setInt("show_clues", 1);
    std::map<std::string, std::vector<float>> heard;
    auto listen = [&](auto& event, const std::string& name) {
        // The name is captured by value because the listener runs after the temporary string is
        // gone. The map is captured by reference so that all listeners fill the same one; float()
        // brings the events' different argument types together.
        event.add([&heard, name](auto value) { heard[name].push_back(float(value)); });
    };
    EstadoJuego& estado = world.estado();
    listen(estado.OnSettingsChange_Sensitivity, "Sensitivity");
    listen(estado.OnSettingsChange_GUIAlpha, "GUIAlpha");
    listen(estado.OnSettingsChange_FloatingJoystick, "FloatingJoystick");
    listen(estado.OnSettingsChange_ShowClues, "ShowClues");
    listen(estado.OnSettingsChange_HighlightsObjects, "HighlightsObjects");
    listen(estado.OnSettingsChange_VHSeffect, "VHSeffect");
    world.runFor(1.0);
    EXPECT_TRUE(heard.empty()) << "a hidden panel pushes nothing";

    world.show();
    // A panel that pushed its settings on each frame would add entries to the vectors here, so one
    // value per name proves one push.
    for (int i = 0; i < 30; ++i) // paused: frames run, time does not
        world.frame();
    using Heard = std::map<std::string, std::vector<float>>;
    // Comparing whole maps also checks what is absent: a single Sensitivity event would add a
    // sixth key and fail.
    EXPECT_EQ(heard, (Heard{{"GUIAlpha", {0.35f}},
                            {"FloatingJoystick", {1}},
                            {"ShowClues", {1}},
                            {"HighlightsObjects", {1}},
                            {"VHSeffect", {1}}}));
    EXPECT_FLOAT_EQ(world.look().LookSensitivity, 3.0f);
    EXPECT_EQ(world.errors(), 0) << world.log();
}

TEST(ConfigPanel, StoredTransparencyOutsideTheSliderIsStoredBackAtItsNearestEnd) {
    // The slider runs from 0.1 to 1, so 5 becomes 1, both -1 and 0 become 0.1, and 0.6 is left as
    // it is.
    struct Case {
        float guardada;
        float despues;
    } cases[] = {{5.0f, 1.0f}, {-1.0f, 0.1f}, {0.0f, 0.1f}, {0.6f, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guardada);
        House world("config-alfa");
        // Stored between opening the house and showing the panel, so that the panel's first frame
        // meets this value.
        engine::PlayerPrefs::setFloat("gui_alpha", c.guardada);
        ConfigPanel& panel = world.show();
        EXPECT_FLOAT_EQ(panel.slider_Transparency->value(), c.despues);
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::getFloat("gui_alpha"), c.despues);
    }
}

TEST(ConfigPanel, ChangesAreStoredAtOnceAndShownInTheNextRun) {
    // The process id keeps test processes running side by side out of each other's folder.
    auto data =
        std::filesystem::temp_directory_path() / ("sextahora-config-runs-" + std::to_string(::getpid()));
    // Settings left in a folder of the same name would pass for the first run's own.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    {
        // The block ends the first run before the second opens, so the two houses never exist
        // together.
        House world("config-primera", data);
        ConfigPanel& panel = world.show();
        panel.slider_Sensitivity->setValue(6.0f);
        EXPECT_FLOAT_EQ(world.look().LookSensitivity, 6.0f) << "the look follows the slider at once";
        panel.slider_Transparency->setValue(0.8f);
        // The first test stores nothing for this toggle, the highlights or the VHS effect and
        // hears 1 for each, so finding them off in the second run cannot be a default.
        panel.toggle_FloatingJoystick->setIsOn(false);
        panel.toggle_ShowClues->setIsOn(true);
        panel.toggle_HighlightsObjects->setIsOn(false);
        panel.toggle_VHSeffect->setIsOn(false);
        EXPECT_FLOAT_EQ(world.estado().Settings_Sensitivity(), 6.0f);
    }
    House world("config-segunda", data);
    ConfigPanel& panel = world.show();
    EXPECT_FLOAT_EQ(panel.slider_Sensitivity->value(), 6.0f);
    EXPECT_FLOAT_EQ(world.look().LookSensitivity, 6.0f);
    EXPECT_FLOAT_EQ(panel.slider_Transparency->value(), 0.8f);
    EXPECT_FALSE(panel.toggle_FloatingJoystick->isOn());
    EXPECT_TRUE(panel.toggle_ShowClues->isOn());
    EXPECT_FALSE(panel.toggle_HighlightsObjects->isOn());
    EXPECT_FALSE(panel.toggle_VHSeffect->isOn());
    EXPECT_FALSE(world.estado().Settings_VHSeffect());
    EXPECT_EQ(world.errors(), 0) << world.log();
    std::filesystem::remove_all(data);
}
