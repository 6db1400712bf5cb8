// The interactable base: the layer an action change leaves the object on, and the proximity
// outline's boundary.
#include "tests/support/InteractionWorld.h"

#include "engine/core/Log.h"
#include "engine/fx/Outline.h"

#include <gtest/gtest.h>

using namespace interaccion;

// Checks two things an Elemento does to the object it sits on: the layer it leaves it on when its
// action changes, and whether its Outline is on for the player's distance. The layer cases call
// asignar_accion directly and look at the object right after, while the outline cases place a
// player and step frames, since the outline follows the distance frame by frame. Each table case
// builds its own World, so a layer saved in one case cannot reach the next.
TEST(Elemento, OnlyTheFirstSwitchToSinAccionSavesAndMovesTheLayer) {
    using A = Elemento::Accion;
    struct Step {
        A accion;
        bool cambiar_layer;
        const char* layer; // where the object stands afterwards
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"SinAccion moves to RealTimeLight", {{A::SinAccion, true, "RealTimeLight"}}},
        {"without cambiar_layer the layer stays", {{A::SinAccion, false, "ElementoConColision"}}},
        {"another action puts the saved layer back",
         {{A::SinAccion, true, "RealTimeLight"}, {A::Agarrar, true, "ElementoConColision"}}},
        {"a second SinAccion leaves it on its own layer",
         {{A::SinAccion, true, "RealTimeLight"},
          {A::Agarrar, true, "ElementoConColision"},
          {A::SinAccion, true, "ElementoConColision"}}},
        {"an action before any SinAccion changes nothing", {{A::Romper, true, "ElementoConColision"}}},
    };
    for (const Case& c : cases) {
        World world;
        // The starting layer is also the one the restoring cases expect, because it is what the
        // first SinAccion saves.
        Elemento& e = world.object("Puerta", {0, 0, 0}, "ElementoConColision").addComponent<Elemento>();
        for (const Step& s : c.steps) {
            // Steps share one object, so their order is the test: in the last sequence SinAccion
            // moves it, Agarrar restores it and the next SinAccion no longer moves it.
            e.asignar_accion(s.accion, s.cambiar_layer);
            EXPECT_EQ(e.accion, s.accion) << c.name;
            EXPECT_EQ(e.gameObject().layer(), world.layer(s.layer)) << c.name;
        }
    }
}

TEST(Elemento, TheOutlineShowsStrictlyWithinThreeMetresUnlessHidden) {
    struct Case {
        const char* name;
        float distance;
        bool hidden;
        bool shown;
    } cases[] = {
        {"at 3.0 it is off", 3.0f, false, false},
        {"at 2.999 it is on", 2.999f, false, true},
        {"far away it is off", 10.0f, false, false},
        {"hidden, near, it stays off", 1.0f, true, false},
    };
    for (const Case& c : cases) {
        World world;
        world.player({0, 0, 0});
        GameObject& o = world.object("Cuadro", {c.distance, 0, 0});
        auto& outline = o.addComponent<Outline>();
        // Starts opposite to the expected state, so the case passes only if the component itself
        // writes the outline.
        outline.setEnabled(!c.shown);
        auto& e = o.addComponent<Elemento>();
        // The argument means hidden, the reverse of the method's name: true keeps the outline off.
        e.SetOutlineEnabled(c.hidden);
        world.steps(2);
        EXPECT_EQ(outline.enabled(), c.shown) << c.name;
    }
}

TEST(Elemento, AnOutlineHiddenAndShownAgainReturnsOnTheNextFrame) {
    World world;
    world.player({0, 0, 0});
    GameObject& o = world.object("Cajon", {1, 0, 0});
    auto& outline = o.addComponent<Outline>();
    auto& e = o.addComponent<Elemento>();
    world.steps(1);
    e.SetOutlineEnabled(true);
    EXPECT_FALSE(outline.enabled()) << "hidden at once";
    world.steps(3);
    EXPECT_FALSE(outline.enabled());
    e.SetOutlineEnabled(false);
    world.steps(1);
    EXPECT_TRUE(outline.enabled());

    LogCapture log;
    // The object already carries an Outline that e uses, so handing it a second one must log
    // exactly one warning.
    e.SetOutlineComponent(&o.addComponent<Outline>());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(
        log.lines()[0].text,
        "Estas asignando un Outline a un objeto que ya tiene uno. Seguro que eso es lo que quieres hacer?");
}
