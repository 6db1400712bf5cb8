/*
 * Checks that outlines are hidden and shown by the highlight setting of the game state, and that
 * they return to the width they had at first. Changing the setting raises an event to which the
 * outlines listen, so the width is checked right after the call, without a frame between. The
 * tests also cover an outline added during play, one destroyed, one created before the game state
 * has woken, and the preset for elements.
 */
#include "tests/support/EffectsWorld.h"

#include "VHS Effect/OutlineHighlight.h"

#include "engine/fx/Outline.h"
#include "engine/render/Material.h"

using namespace engine;

namespace {

// The object is inactive while the component is added, so the width is set before the outline
// wakes. Waking first would record the default as its own width, and the setting would bring back
// that one.
Outline& outline(efectos::World& world, const std::string& name, float width) {
    GameObject& o = world.runtime.createObject(name);
    o.setActive(false);
    auto& found = o.addComponent<Outline>();
    found.setOutlineWidth(width);
    o.setActive(true);
    return found;
}

} // namespace

TEST(OutlineHighlight, EachOutlineFollowsTheSettingBackToItsOwnWidth) {
    efectos::World world;
    EstadoJuego& estado = world.estado();
    Outline& dos = outline(world, "Dos", 2.0f);
    Outline& cinco = outline(world, "Cinco", 5.0f);
    Outline& cero = outline(world, "Cero", 0.0f);
    EXPECT_EQ(dos.outlineWidth(), 2.0f) << "the setting is not read at creation";
    world.frames(1);
    struct Step {
        bool value;
        float dos, cinco, cero;
    } steps[] = {{false, 0, 0, 0}, {true, 2, 5, 0}, {true, 2, 5, 0}, {false, 0, 0, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        estado.Settings_HighlightsObjects(s.value);
        EXPECT_EQ(dos.outlineWidth(), s.dos);
        EXPECT_EQ(cinco.outlineWidth(), s.cinco);
        EXPECT_EQ(cero.outlineWidth(), s.cero) << "an outline made invisible stays so";
        EXPECT_TRUE(dos.needsUpdate()) << "its materials are rebuilt";
        world.frames(1);
    }
}

TEST(OutlineHighlight, AnOutlineAddedAtRunTimeFollowsFromItsDefaultAndADestroyedOneIsLeftAlone) {
    efectos::World world;
    EstadoJuego& estado = world.estado();
    GameObject& enemigo = world.runtime.createObject("Enemigo");
    // Added to an active object, the outline wakes at once, so the width it remembers is its
    // default.
    Outline& rayosX = enemigo.addComponent<Outline>();
    const float porDefecto = rayosX.outlineWidth();
    EXPECT_EQ(rayosX.initialOutlineWidth, porDefecto);
    estado.Settings_HighlightsObjects(false);
    EXPECT_EQ(rayosX.outlineWidth(), 0.0f);
    estado.Settings_HighlightsObjects(true);
    EXPECT_EQ(rayosX.outlineWidth(), porDefecto);

    world.runtime.destroy(enemigo);
    // Destruction takes effect by the end of this frame. The event raised afterwards must find no
    // listener left, as this was the sole outline in the world.
    world.frames(1);
    estado.Settings_HighlightsObjects(false);
    EXPECT_EQ(estado.OnSettingsChange_HighlightsObjects.count(), 0);
}

TEST(OutlineHighlight, OutlinesCreatedBeforeTheGameStateInTheFirstSceneStillListen) {
    efectos::World world;
    // Both in one tree, the outline created first: the game state exists but has not woken.
    GameObject& raiz = world.runtime.createObject("Escena");
    // With the root inactive nothing below it wakes. Activating it later wakes both in one go, the
    // outline first, as when a scene loads.
    raiz.setActive(false);
    GameObject& elemento = world.runtime.createObject("Elemento");
    elemento.transform().setParent(&raiz.transform(), false);
    Outline& borde = elemento.addComponent<Outline>();
    borde.setOutlineWidth(4.0f);
    GameObject& servicios = world.runtime.createObject("EstadoJuego");
    servicios.transform().setParent(&raiz.transform(), false);
    EstadoJuego& estado = servicios.addComponent<EstadoJuego>();
    raiz.setActive(true);
    ASSERT_EQ(EstadoJuego::estadoJuego.get(), &estado);
    estado.Settings_HighlightsObjects(false);
    EXPECT_EQ(borde.outlineWidth(), 0.0f);
    estado.Settings_HighlightsObjects(true);
    EXPECT_EQ(borde.outlineWidth(), 4.0f);
}

TEST(OutlineHighlight, TheElementPresetOutlinesTheVisiblePartsInFaintWhite) {
    efectos::World world;
    Outline& borde = outline(world, "Elemento", 1.0f);
    // The preset replaces the width of 1 given at creation. The alpha expected below is 45/255.
    OutlineHighlight::InicializarComoElemento(borde);
    EXPECT_EQ(borde.outlineMode(), Outline::Mode::OutlineVisible);
    EXPECT_FLOAT_EQ(borde.outlineColor().a, 0.17647059f);
    EXPECT_EQ(borde.outlineColor().r, 1.0f);
    EXPECT_FLOAT_EQ(borde.outlineWidth(), 3.66f);
    ASSERT_TRUE(borde.maskMaterial());
    // The suffix marks a copy of the outline's own, so changing its colour or width leaves the
    // shared material as it is.
    EXPECT_EQ(borde.maskMaterial()->name, "OutlineMask (Instance)");
}
