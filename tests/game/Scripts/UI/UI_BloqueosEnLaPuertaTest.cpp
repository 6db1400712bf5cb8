// The lock label of the menu's folder: its text in both languages, and the extra-locks toggle
// it forces while it shows on the hardest difficulties.
#include "tests/support/MenuWorld.h"

#include "Scripts/EstadoMenu.h"
#include "Scripts/ManagerIdioma.h"

#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using menutest::MenuWorld;

namespace {

// The pointers borrow objects of the scene that the constructor opens, so they hold only while
// that scene stays loaded. Each test builds its own Folder and therefore starts from a freshly
// opened menu.
struct Folder : MenuWorld {
    explicit Folder(const std::string& name) : MenuWorld(name, {"EscenaMenu"}) {
        EXPECT_TRUE(open("EscenaMenu"));
        menu = EstadoMenu::Instance.get();
        label = find("BloqueosEnLaPuerta");
        toggle = menu->bloqueosAdicionalesCheck.get();
    }
    // The label shows and hides with the folder.
    void show(int dificultad) {
        // The difficulty has to be chosen before the folder opens: a value changed once the label
        // shows alters its text but no longer the toggle, as the last part of the episodes test
        // checks.
        menu->dificultadCheck->setValue(dificultad);
        menu->Carpeta();
    }
    void hide() { menu->DesactivarCarpeta(); }
    std::string text() const { return label->getComponent<engine::RichText>()->text; }

    EstadoMenu* menu = nullptr;
    engine::GameObject* label = nullptr;
    engine::Toggle* toggle = nullptr;
};

} // namespace

TEST(UI_BloqueosEnLaPuerta, TextIsTheLockCountInTheMenusLanguage) {
    struct Case {
        int idioma; // 1 Spanish, 0 English
        int dificultad;
        const char* text;
    } cases[] = {
        {1, 0, "5 bloqueos en la puerta."}, {1, 2, "4 bloqueos en la puerta."},
        {1, 3, "3 bloqueos en la puerta."}, {0, 1, "5 locks in the door."},
        {0, 3, "3 locks in the door."},     {0, 4, "5 locks in the door."},
    };
    Folder world("etiqueta");
    // The folder is opened once and stays open, so each case changes language and difficulty under
    // a label that is already showing.
    world.show(0);
    for (const Case& c : cases) {
        ManagerIdioma::managerIdioma->EstablecerIdioma(c.idioma);
        world.menu->dificultadCheck->setValue(c.dificultad);
        // The label needs a frame to take up the new values. Difficulties 0, 1 and 4 give 5 locks,
        // 2 gives 4 and 3 gives 3.
        world.frame();
        EXPECT_EQ(world.text(), c.text);
    }
}

TEST(UI_BloqueosEnLaPuerta, ForcesTheExtraLocksOnExtremaAndFantasmaWhileShown) {
    struct Case {
        const char* name;
        int dificultad;
        bool toggleBefore;
        bool forcedWhileShown;
        bool afterHide;
    } cases[] = {
        {"Extrema, toggle off: forced on, off again", 0, false, true, false},
        {"Fantasma, toggle off: forced on, off again", 4, false, true, false},
        {"Extrema, toggle already on: stays on", 0, true, true, true},
        {"Normal: left alone", 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder world("forzado");
        world.toggle->setIsOn(c.toggleBefore);
        world.show(c.dificultad);
        EXPECT_EQ(world.toggle->isOn(), c.forcedWhileShown || c.toggleBefore);
        EXPECT_EQ(world.toggle->interactable, !c.forcedWhileShown);
        // Hiding must put back what the toggle held before it was forced: off, on, off in the
        // first case, but on throughout in the third, where the player had chosen it himself.
        world.hide();
        EXPECT_EQ(world.toggle->isOn(), c.afterHide);
    }
}

TEST(UI_BloqueosEnLaPuerta, AfterAForcedEpisodeNormalLetsTheToggleBeChosen) {
    Folder world("episodios");
    world.show(0);
    world.hide();
    world.show(2);
    EXPECT_TRUE(world.toggle->interactable);
    world.toggle->setIsOn(true);
    // This episode forced nothing, so hiding must keep the choice just made and not put back a
    // value remembered from the forced episode before it.
    world.hide();
    EXPECT_TRUE(world.toggle->isOn());

    // A difficulty changed while the label shows changes the text, not the toggle.
    world.toggle->setIsOn(false);
    world.show(2);
    world.menu->dificultadCheck->setValue(0);
    world.frame();
    EXPECT_EQ(world.text().substr(0, 1), "5");
    EXPECT_FALSE(world.toggle->isOn());
    EXPECT_TRUE(world.toggle->interactable);
}

TEST(DificultadSelector, TheMenuAlwaysReadsTheListThatCarriesIt) {
    Folder world("selector");
    world.show(1);
    engine::Dropdown* lista = world.menu->dificultadCheck.get();
    // Only the reference is cleared, the list itself still exists in the scene; one frame later
    // the menu must point to that same object again.
    world.menu->dificultadCheck = nullptr;
    world.frame();
    EXPECT_EQ(world.menu->dificultadCheck.get(), lista);
}
