// The killer's X-ray: silhouette outlines made on the first enable, switched after that.
#include "tests/support/EnemyWorld.h"

#include "Scripts/PsicopataOutline.h"

#include "engine/fx/Outline.h"

#include <gtest/gtest.h>

using namespace enemytest;

// Enabling the component builds one outline for each listed renderer, on that renderer's own
// object, and keeps them. Disabling and enabling again must only switch those, or the outlines
// would pile up.
TEST(PsicopataOutline, TheFirstEnableMakesSilhouettesThatLaterSwitchesOnlyTurnOnAndOff) {
    World world;
    MeshRenderer& cuerpo = world.runtime.createObject("Cuerpo").addComponent<MeshRenderer>();
    GameObject& oculto = world.runtime.createObject("Cuchillo");
    MeshRenderer& cuchillo = oculto.addComponent<MeshRenderer>();
    // An inactive part is included because it must get its outline too, without being shown by it.
    oculto.setActive(false);
    GameObject& object = world.runtime.createObject("Psicopata");
    object.setActive(false);
    auto& xray = object.addComponent<PsicopataOutline>();
    // Disabled before its object is activated, so activation alone does not count as the first
    // enable and the list can be seen unset.
    xray.setEnabled(false);
    xray.elementosOutline = {&cuerpo, &cuchillo};
    object.setActive(true);
    EXPECT_FALSE(xray.outlines) << "none before the first enable";

    xray.setEnabled(true);
    ASSERT_TRUE(xray.outlines);
    ASSERT_EQ(xray.outlines->size(), 2u);
    for (const Ref<Outline>& outline : *xray.outlines) {
        ASSERT_TRUE(outline);
        EXPECT_TRUE(outline->enabled());
        EXPECT_EQ(outline->outlineMode(), Outline::Mode::SilhouetteOnly);
        EXPECT_EQ(outline->outlineColor(), (Color{1, 1, 1, 0.32941177f}));
        EXPECT_EQ(outline->targets().size(), 1u) << "it found its renderer";
    }
    EXPECT_EQ(&(*xray.outlines)[1]->gameObject(), &oculto);
    EXPECT_FALSE(oculto.activeSelf()) << "an inactive part stays inactive";

    xray.setEnabled(false);
    for (const Ref<Outline>& outline : *xray.outlines)
        EXPECT_FALSE(outline->enabled());
    xray.setEnabled(true);
    EXPECT_EQ(xray.outlines->size(), 2u);
    // Counts the components on the object itself, since the stored list could still hold two after
    // a rebuild that left old outlines behind.
    EXPECT_EQ(cuerpo.gameObject().getComponents<Outline>().size(), 1u) << "made once";
    EXPECT_TRUE((*xray.outlines)[0]->enabled());
}
