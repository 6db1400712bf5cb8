// The developer switch over the renderers that were shown on its first frame: Tipo1 flips
// them and a second press restores them; Tipo2 takes their materials; hidden ones stay out.
#include "tests/support/MenuWorld.h"

#include "Scripts/UI/DesactivarElementos.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

using menutest::MenuWorld;

TEST(DesactivarElementos, FlipsOrStripsTheRenderersShownOnItsFirstFrame) {
    // Two presses of Tipo1 end where no press would, so the one-press row is what proves the flip.
    // Tipo2 leaves the enabled flag alone and empties the material list, from 1 to 0.
    struct Case {
        DesactivarElementos::Tipo tipo;
        int presses;
        bool enabled;
        std::size_t materials;
    } cases[] = {
        {DesactivarElementos::Tipo::Tipo1, 1, false, 1},
        {DesactivarElementos::Tipo::Tipo1, 2, true, 1},
        {DesactivarElementos::Tipo::Tipo2, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.tipo) << " x" << c.presses);
        MenuWorld world("desactivar", {"EscenaMenu"});
        ASSERT_TRUE(world.open("EscenaMenu"));
        // Gives the object exactly one material, so a count of 0 afterwards can only mean it was
        // stripped. The pointer stays good while this case's world lives.
        auto renderer = [&](const char* name, bool active) {
            engine::GameObject& object = world.runtime.createObject(name);
            auto& mesh = object.addComponent<engine::MeshRenderer>();
            mesh.setSharedMaterials({std::make_shared<engine::Material>(nullptr)});
            object.setActive(active);
            return &mesh;
        };
        engine::MeshRenderer* shown = renderer("Mostrado", true);
        engine::MeshRenderer* hidden = renderer("Oculto", false);
        auto& boton = world.runtime.createObject("Interruptor").addComponent<DesactivarElementos>();
        boton.tipo = c.tipo;
        // The switch gathers its renderers on this frame, so both objects and tipo have to be in
        // place before it.
        world.frame();
        for (int i = 0; i < c.presses; ++i)
            MenuWorld::pointerDown(boton);
        EXPECT_EQ(shown->enabled(), c.enabled);
        EXPECT_EQ(shown->sharedMaterials().size(), c.materials);
        // An inactive object's renderer still reports its own enabled flag, so true here means the
        // press passed it over.
        EXPECT_TRUE(hidden->enabled());
        EXPECT_EQ(hidden->sharedMaterials().size(), 1u);
    }
}
