// The HUD's name, hint and circle for the element in view, and the item cards: a card slides
// in from 30 to the right of its home and fades in; shown again in mid-slide it still ends
// at home; hiding takes every card down, with or without an action controller.
#include "tests/support/InteractionWorld.h"

#include "Scripts/Elementos/Calefon.h"
#include "Scripts/Elementos/Martillo.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Elementos/Vestimenta.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using namespace interaccion;

namespace {

using Hud = UI_DescripcionDelElemento;

// Builds the HUD by hand from bare objects instead of loading a scene, so the tests know the exact
// home of each card and decide what is in view.
struct Descripcion : World {
    Descripcion() {
        GameObject& canvas = runtime.createObject("Canvas");
        canvas.addComponent<Canvas>();
        GameObject& o = child(canvas, "DescripcionDelElemento");
        // Inactive until the slots below are filled and switched on again at the end, so that the
        // HUD does not start with empty references.
        o.setActive(false);
        hud = &o.addComponent<Hud>();
        hud->cg = &child(o, "Fondo").addComponent<CanvasGroup>();
        hud->elemento_en_vista = &child(o, "Nombre").addComponent<RichText>();
        hud->elemento_en_vista_desc = &child(o, "Descripcion").addComponent<RichText>();
        hud->circulo_alrededor_mira = &child(o, "Circulo");
        for (engine::Ref<GameObject>* tarjeta : tarjetas()) {
            GameObject& t = child(o, "Tarjeta");
            // This is the home the slide tests rely on: x runs from -170 to -200. The home's y is
            // also -170, by coincidence the same number as the starting x.
            t.getComponent<RectTransform>()->setAnchoredPosition({-200, -170});
            t.addComponent<CanvasGroup>();
            t.setActive(false);
            *tarjeta = &t;
        }
        o.setActive(true);
        GameObject& camara = runtime.createObject("Camara");
        camara.setActive(false); // casts no rays: the tests say what is in view
        // The HUD takes the element in view from this shared pointer, so a test steers it by
        // writing to its two element fields and stepping once.
        Vista::vista = &camara.addComponent<Vista>();
        steps(1);
    }
    // Gives the addresses of the HUD's slots, not the cards, so the constructor can fill them
    // through the same list that the hiding test walks. It reads hud, which must be set first. A
    // new card slot has to be added here, or it is neither built nor checked.
    std::vector<engine::Ref<GameObject>*> tarjetas() const {
        return {&hud->objetoGenerico,   &hud->martillo,     &hud->cerbatana, &hud->soplete,
                &hud->codigoCajaFuerte, &hud->tenaza,       &hud->pinza,     &hud->llaveRoja,
                &hud->llaveAzul,        &hud->llaveOxidada, &hud->joyero,    &hud->escopeta};
    }
    GameObject& child(GameObject& parent, const std::string& name) {
        GameObject& o = runtime.createObject(name);
        o.transform().setParent(&parent.transform(), false);
        o.addComponent<RectTransform>();
        return o;
    }
    // The object stays inactive, so the element serves only as something for the view to point at.
    template <class T> T& elemento() {
        GameObject& o = runtime.createObject("Elemento");
        o.setActive(false);
        return o.addComponent<T>();
    }
    // Adding a half rounds to the nearest whole step: a quotient of 19.9999 gives 20 steps, where
    // plain truncation would give 19 and end a timed check early.
    void seconds(float s) { steps(int(s / kStep + 0.5f)); }
    static float x(GameObject& tarjeta) {
        return tarjeta.getComponent<RectTransform>()->anchoredPosition().x;
    }
    static float alpha(GameObject& tarjeta) { return tarjeta.getComponent<CanvasGroup>()->alpha; }

    Hud* hud = nullptr;
};

} // namespace

TEST(UI_DescripcionDelElemento, MakesItsGroupSeeThroughAndInert) {
    Descripcion w;
    // The fixture adds the group but never sets it, so the values below come from the HUD's own
    // start-up.
    EXPECT_EQ(Hud::instance.get(), w.hud);
    EXPECT_EQ(w.hud->cg->alpha, 0.0f);
    EXPECT_FALSE(w.hud->cg->blocksRaycasts);
    EXPECT_FALSE(w.hud->cg->interactable);
}

TEST(UI_DescripcionDelElemento, ShowsTheNameHintAndCircleOfTheElementInView) {
    Descripcion w;
    Martillo& martillo = w.elemento<Martillo>();
    Calefon& calefon = w.elemento<Calefon>();
    // Only a heater with this flag set gets its name and hint; the last case points at a fresh one
    // without it and expects neither.
    calefon.Activado = true;
    Puerta& puerta = w.elemento<Puerta>();
    struct Case {
        const char* name;
        Elemento* enVista;
        Elemento* dormido;
        const char* nombre;
        bool circulo;
        const char* descripcion;
    } cases[] = {
        {"nothing in view", nullptr, nullptr, "", false, ""},
        {"the sleeping heater, with its hint", nullptr, &calefon, "Calentador de agua", true,
         "Rompelo con el martillo"},
        {"the hammer: the heater's hint is gone", &martillo, nullptr, "Martillo", true, ""},
        {"in view comes before sleeping", &martillo, &calefon, "Martillo", true, ""},
        {"a door: the circle without a name", &puerta, nullptr, "", true, ""},
        {"the final door is named", &w.elemento<PuertaFinal>(), nullptr, "Puerta", true, ""},
        {"the clothing: unnamed, no circle", &w.elemento<Vestimenta>(), nullptr, "", false, ""},
        {"the heater off: unnamed, no hint", nullptr, &w.elemento<Calefon>(), "", false, ""},
    };
    // The cases share one HUD and their order matters: the hammer comes right after the heater, so
    // its empty hint shows that the old text was cleared and not merely never written.
    for (const Case& c : cases) {
        // Both fields are written every time, null included, so no element is left over from the
        // case before.
        Vista::vista->elemento_en_vista = c.enVista;
        Vista::vista->elemento_dormido_en_vista = c.dormido;
        w.steps(1);
        EXPECT_EQ(w.hud->elemento_en_vista->text, c.nombre) << c.name;
        EXPECT_EQ(w.hud->circulo_alrededor_mira->activeSelf(), c.circulo) << c.name;
        EXPECT_EQ(w.hud->elemento_en_vista_desc->text, c.descripcion) << c.name;
    }
}

TEST(UI_DescripcionDelElemento, ACardSlidesInToItsHomeEvenWhenShownAgainMidSlide) {
    Descripcion w;
    GameObject& tarjeta = *w.hud->martillo;
    w.hud->ActivarDescripcion(&tarjeta);
    EXPECT_TRUE(tarjeta.activeSelf());
    EXPECT_FLOAT_EQ(w.x(tarjeta), -170.0f) << "30 right of home";
    EXPECT_FLOAT_EQ(w.alpha(tarjeta), 0.0f);

    w.seconds(0.4f);
    // At a steady speed, 0.4 s of the 1.2 s slide would cover a third of the 30 units and stand at
    // -180. Being past -190 means that over 20 of the 30 are done.
    EXPECT_LT(w.x(tarjeta), -190.0f) << "the ease-out covers most of the way early";
    EXPECT_GT(w.x(tarjeta), -200.0f);
    // Taken again mid-slide: the slide starts over from 30 right of home, not of where it got to.
    w.hud->ActivarDescripcion(&tarjeta);
    // The home must be remembered, not read from the card's present place: a card caught at -195
    // would otherwise restart at -165 and come to rest at -195.
    EXPECT_FLOAT_EQ(w.x(tarjeta), -170.0f);
    EXPECT_FLOAT_EQ(w.alpha(tarjeta), 0.0f);

    // The two waits count from the second showing. The first ends just after the 0.75 s fade;
    // together they make 1.22 s, just after the 1.2 s slide.
    w.seconds(0.76f);
    EXPECT_FLOAT_EQ(w.alpha(tarjeta), 1.0f) << "faded in within 0.75 s";
    EXPECT_GT(w.x(tarjeta), -200.0f) << "still sliding";
    w.seconds(0.46f);
    EXPECT_FLOAT_EQ(w.x(tarjeta), -200.0f) << "home, within 1.2 s";
    EXPECT_FLOAT_EQ(tarjeta.getComponent<RectTransform>()->anchoredPosition().y, -170.0f);
}

TEST(UI_DescripcionDelElemento, HidingTakesDownEveryCardWithoutAController) {
    Descripcion w;
    for (engine::Ref<GameObject>* tarjeta : w.tarjetas())
        w.hud->ActivarDescripcion(tarjeta->get());
    // A null card comes after the twelve real ones, and hiding must still take down each of those.
    w.hud->ActivarDescripcion(nullptr);
    w.hud->DesactivarDescripcion();
    for (engine::Ref<GameObject>* tarjeta : w.tarjetas())
        EXPECT_FALSE((*tarjeta)->activeSelf());
}
