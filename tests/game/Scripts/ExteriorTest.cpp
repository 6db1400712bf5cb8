// The yard intro in the real yard scene: when the house starts loading, with and without the
// skip button, and that it loads once.
#include "tests/support/MenuWorld.h"

#include "Scripts/Exterior.h"

#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <optional>

using menutest::kFrame;
using menutest::MenuWorld;

// The house loads 1.5 s after the fade starts. Unskipped, the fade starts at 11 s and the load
// comes at 12.5 s; a skip at 4 s brings it to 5.5 s.
TEST(Exterior, TheHouseLoadsOnceAndAtTheRightTimeWithAndWithoutSkip) {
    struct Case {
        const char* name;
        std::optional<double> skipAt;
        double loadAt;
    } cases[] = {
        {"no skip", std::nullopt, 12.5},
        {"skip at 4 s", 4.0, 5.5},
        {"skip just before the intro's own load", 10.9, 12.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWorld world("patio", {"EscenaPatio"});
        ASSERT_TRUE(world.open("EscenaPatio"));
        ASSERT_EQ(world.errors(), 0) << world.log();
        engine::GameObject& cargador = *world.find("Cargador");
        engine::GameObject& boton = *world.find("BotonSaltar");
        EXPECT_TRUE(cargador.activeSelf()) << "the loading panel is up from the start";
        EXPECT_FALSE(
            cargador.getComponent<engine::Animator>()->getCurrentAnimatorStateInfo(0).isName("Cargar"));
        if (c.skipAt) {
            // Stops a frame early because the tap itself takes one, which puts the press at
            // skipAt.
            world.runUntil(*c.skipAt - kFrame);
            world.tap("BotonSaltar");
            EXPECT_TRUE(world.runtime.findObjectOfType<Exterior>()->saltado);
        } else {
            // Two frames past the moment the intro starts its own load, so the panel has had time
            // to change state.
            world.runUntil(11.0 + 2 * kFrame);
        }
        EXPECT_FALSE(boton.activeSelf());
        EXPECT_TRUE(
            cargador.getComponent<engine::Animator>()->getCurrentAnimatorStateInfo(0).isName("Cargar"));
        // Later than every expected load. In the last row the intro's own load would have followed
        // the skip by 0.1 s, so a second request would be recorded by now.
        world.runUntil(15.0);
        ASSERT_EQ(world.requests.size(), 1u);
        EXPECT_EQ(world.requests[0].scene, "EscenaJuego");
        EXPECT_NEAR(world.requests[0].time, c.loadAt, 2 * kFrame);
    }
}
