// The help panel on its own: which one button or note each row shows, the free uses with ads
// off, and what a rewarded ad's result grants.
#include "Scripts/UI/TruquesPanel.h"
#include "Ads/AdsKeys.h"
#include "GameTypes.h"
#include "Scripts/Armas/Escopeta.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/ManagerIdioma.h"
#include "Scripts/PsicopataOutline.h"
#include "tests/support/AdsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

using adstest::AdsWorld;

namespace {

// Sets up a help panel with the objects it acts on: a shotgun, some doors and the killer's
// outline. The order matters. Ads, language and game objects come first, then the panel is wired
// while inactive, then it is activated and run for one frame. The tests press its buttons by
// calling the Trueque_ methods and read the result from the row helpers.
struct Truques {
    explicit Truques(AdsWorld& w, int doors = 2) : world(w) {
        world.initialise();
        engine::Runtime& rt = world.runtime;
        engine::GameObject& language = rt.createObject("ManagerIdioma");
        // Kept inactive and registered by hand, so the language stays the "es" set here and the
        // counts read "RESTANTES".
        language.setActive(false);
        ManagerIdioma::managerIdioma = &language.addComponent<ManagerIdioma>();
        ManagerIdioma::managerIdioma->idioma = "es";
        engine::GameObject& arma = rt.createObject("Escopeta");
        arma.setActive(false); // the shotgun waits behind its painting
        escopeta = &arma.addComponent<Escopeta>();
        // The doors must exist before the panel's first frame, since one that appears later is not
        // restored. Passing 0 gives a house without doors.
        for (int i = 0; i < doors; ++i) {
            engine::GameObject& door = rt.createObject("Puerta");
            door.addComponent<engine::BoxCollider>();
            puertas.push_back(&door.addComponent<Puerta>());
        }
        engine::GameObject& killer = rt.createObject("Psicopata");
        // The outline is added and disabled while its object is inactive, then the object is
        // activated. It so starts switched off, and its enabled flag later tells whether the X-ray
        // is running.
        killer.setActive(false);
        outline = &killer.addComponent<PsicopataOutline>();
        outline->setEnabled(false);
        killer.setActive(true);

        engine::GameObject& root = rt.createObject("TruquesPanel");
        // Inactive until its fields are filled in, so the panel's start-up does not meet unset
        // references.
        root.setActive(false);
        panel = &root.addComponent<TruquesPanel>();
        panel->panel = &child("Panel");
        auto image = [&](const char* name) { return &child(name).addComponent<engine::Image>(); };
        auto text = [&](const char* name) { return &child(name).addComponent<engine::RichText>(); };
        TruquesPanel& p = *panel;
        p.botonRecargarEscopeta = image("botonRecargarEscopeta");
        p.botonRecargarEscopetaXVeces = image("botonRecargarEscopetaXVeces");
        p.conteo_RecargarEscopeta = text("conteo_RecargarEscopeta");
        p.escopetaAnuncioNoDisponible = &child("escopetaAnuncioNoDisponible");
        p.escopetaCargada = &child("escopetaCargada");
        p.escopetaNoEncontrada = &child("escopetaNoEncontrada");
        p.escopetaRecargada_Reclamado = &child("escopetaRecargada_Reclamado");
        p.mensajeEscopetaRecargada = &child("mensajeEscopetaRecargada");
        p.botonRestaurarCerraduras = image("botonRestaurarCerraduras");
        p.botonRestaurarCerradurasXVeces = image("botonRestaurarCerradurasXVeces");
        p.conteo_RestaurarCerraduras = text("conteo_RestaurarCerraduras");
        p.cerradurasAnuncioNoDisponible = &child("cerradurasAnuncioNoDisponible");
        p.cerradurasEnBuenEstado = &child("cerradurasEnBuenEstado");
        p.cerradurasRestauradas_Reclamado = &child("cerradurasRestauradas_Reclamado");
        p.mensajeCerradurasRestauradas = &child("mensajeCerradurasRestauradas");
        p.botonRayosX = image("botonRayosX");
        p.rayosXAnuncioNoDisponible = &child("rayosXAnuncioNoDisponible");
        p.rayosXActualmenteActivos = &child("rayosXActualmenteActivos");
        p.mensajeRayosXActivados = &child("mensajeRayosXActivados");
        root.setActive(true);
        world.frame(); // the panel's first frame
    }
    // Makes a hidden object and records it under its name. Since everything starts hidden,
    // whatever a test finds active was shown by the panel. The names match the panel's field
    // names, and the row helpers look them up by that spelling.
    engine::GameObject& child(const char* name) {
        engine::GameObject& o = world.runtime.createObject(name);
        o.setActive(false);
        objects.emplace_back(name, &o);
        return o;
    }
    // The one object shown among those of the row, by name prefix; "" for none, "many" for more.
    std::string shown(const std::vector<std::string>& names) const {
        std::string found;
        for (const auto& [name, object] : objects) {
            // A name has to equal a listed one in full, so "botonRecargarEscopeta" does not also
            // pick up "botonRecargarEscopetaXVeces".
            if (std::find(names.begin(), names.end(), name) == names.end() || !object->activeSelf()) continue;
            if (!found.empty()) return "many";
            found = name;
        }
        return found;
    }
    // A name that was not recorded reads as inactive, so an expectation of false also passes for a
    // misspelt name.
    bool active(const std::string& name) const {
        for (const auto& [n, object] : objects)
            if (n == name) return object->activeSelf();
        return false;
    }
    // Lists the row's alternatives, of which one at most should be active. The count text and the
    // granted message are left out because they can be visible beside them.
    std::string escopetaRow() const {
        return shown({"botonRecargarEscopeta", "botonRecargarEscopetaXVeces", "escopetaAnuncioNoDisponible",
                      "escopetaCargada", "escopetaNoEncontrada", "escopetaRecargada_Reclamado"});
    }
    std::string cerradurasRow() const {
        return shown({"botonRestaurarCerraduras", "botonRestaurarCerradurasXVeces",
                      "cerradurasAnuncioNoDisponible", "cerradurasEnBuenEstado",
                      "cerradurasRestauradas_Reclamado"});
    }
    std::string rayosXRow() const {
        return shown({"botonRayosX", "rayosXAnuncioNoDisponible", "rayosXActualmenteActivos"});
    }
    // Opening alone does not update the rows; the frame after it does.
    void open() {
        panel->AbrirPanel();
        world.frame();
    }
    // Frames with the SDK answering, for a shown ad to close and report.
    void watchAd() {
        // A fixed run of 200 steps with no early exit, for tests that expect nothing to change and
        // so have no condition to wait for.
        for (int i = 0; i < 200; ++i)
            world.release();
    }

    AdsWorld& world;
    Escopeta* escopeta;
    std::vector<Puerta*> puertas;
    PsicopataOutline* outline;
    TruquesPanel* panel;
    std::vector<std::pair<std::string, engine::GameObject*>> objects;
};

sdk::ads::SimulationSettings adsOff() {
    sdk::ads::SimulationSettings settings;
    settings.adsDisabled = true;
    return settings;
}

} // namespace

TEST(TruquesPanel, EachRowShowsTheOneItemItsFirstHoldingRuleNames) {
    game::registerTypes();
    // The flags describe the house and the ads, the three names what each row should then show. An
    // unfound shotgun comes before the used-up note, as the last case shows with no free uses
    // left. The X-ray has no free version, so with ads off it shows its unavailable note.
    struct Case {
        bool adsOff, found, loaded, broken, noFill;
        int freeLeft;
        const char *escopeta, *cerraduras, *rayosX;
    };
    for (Case c : {
             Case{false, false, false, true, false, 3, "escopetaNoEncontrada", "botonRestaurarCerraduras",
                  "botonRayosX"},
             Case{false, true, true, false, false, 3, "escopetaCargada", "cerradurasEnBuenEstado",
                  "botonRayosX"},
             Case{false, true, false, true, false, 3, "botonRecargarEscopeta", "botonRestaurarCerraduras",
                  "botonRayosX"},
             Case{false, true, false, true, true, 3, "escopetaAnuncioNoDisponible",
                  "cerradurasAnuncioNoDisponible", "rayosXAnuncioNoDisponible"},
             Case{true, true, false, true, false, 3, "botonRecargarEscopetaXVeces",
                  "botonRestaurarCerradurasXVeces", "rayosXAnuncioNoDisponible"},
             Case{true, true, false, true, false, 0, "escopetaRecargada_Reclamado",
                  "cerradurasRestauradas_Reclamado", "rayosXAnuncioNoDisponible"},
             Case{true, false, false, false, false, 0, "escopetaNoEncontrada", "cerradurasEnBuenEstado",
                  "rayosXAnuncioNoDisponible"},
         }) {
        SCOPED_TRACE(std::string(c.escopeta) + " / " + c.cerraduras);
        sdk::ads::SimulationSettings settings = c.adsOff ? adsOff() : sdk::ads::SimulationSettings{};
        // Without fill the simulated service has no rewarded ad to offer, which is a different
        // state from ads being switched off.
        settings.rewarded.fill = !c.noFill;
        AdsWorld world(settings);
        Truques t(world);
        t.escopeta->encontrada = c.found;
        t.escopeta->cargada = c.loaded;
        // Breaks one door of the two, and not the first: a single broken door is enough for the
        // row to offer the repair.
        t.puertas[1]->esta_rota = c.broken;
        // The free counts matter only with ads off; in the other cases the 3 in the table is not
        // applied.
        if (c.adsOff) t.panel->conteo_escopeta_int = t.panel->conteo_cerraduras_int = c.freeLeft;
        EXPECT_EQ(t.escopetaRow(), "") << "closed, the rows are not refreshed";
        t.open();
        EXPECT_EQ(t.escopetaRow(), c.escopeta);
        EXPECT_EQ(t.cerradurasRow(), c.cerraduras);
        EXPECT_EQ(t.rayosXRow(), c.rayosX);
    }
}

TEST(TruquesPanel, WithNoDoorsTheLocksAreInGoodShape) {
    game::registerTypes();
    AdsWorld world;
    Truques t(world, 0);
    t.open();
    EXPECT_EQ(t.cerradurasRow(), "cerradurasEnBuenEstado");
}

TEST(TruquesPanel, WithAdsOffThreeFreeReloadsAndRestoresThenTheUsedUpNotes) {
    game::registerTypes();
    AdsWorld world(adsOff());
    Truques t(world);
    EXPECT_TRUE(t.active("conteo_RecargarEscopeta")) << "both counts shown on the first frame";
    EXPECT_TRUE(t.active("conteo_RestaurarCerraduras"));
    t.escopeta->encontrada = true;
    t.open();
    EXPECT_EQ(t.panel->conteo_RecargarEscopeta->text, "RESTANTES: 3");
    // left is the count expected after the press: from 3 the passes end at 2, 1 and 0. The shotgun
    // is emptied and the doors broken again each time, so every pass has something to grant.
    for (int left = 2; left >= 0; --left) {
        SCOPED_TRACE(left);
        t.escopeta->cargada = false;
        for (Puerta* p : t.puertas)
            p->esta_rota = true;
        t.panel->Trueque_RecargarEscopeta();
        t.panel->Trueque_RestaurarCerraduras();
        // Checked before the next frame, because a free grant takes effect within the call. The
        // count texts are checked after it, since they are rewritten by the frame.
        EXPECT_TRUE(t.escopeta->cargada);
        for (Puerta* p : t.puertas)
            EXPECT_FALSE(p->esta_rota);
        t.world.frame();
        EXPECT_TRUE(t.panel->abierto) << "a free grant leaves the panel open";
        EXPECT_FALSE(t.active("mensajeEscopetaRecargada") || t.active("mensajeCerradurasRestauradas"));
        EXPECT_EQ(t.panel->conteo_RecargarEscopeta->text, "RESTANTES: " + std::to_string(left));
        EXPECT_EQ(t.panel->conteo_RestaurarCerraduras->text, "RESTANTES: " + std::to_string(left));
    }
    // The fourth press, with both counts at 0: it changes nothing, and the rows turn to their
    // used-up notes on the next frame.
    t.escopeta->cargada = false;
    t.puertas[0]->esta_rota = true;
    t.panel->Trueque_RecargarEscopeta();
    t.panel->Trueque_RestaurarCerraduras();
    EXPECT_FALSE(t.escopeta->cargada) << "none left";
    EXPECT_TRUE(t.puertas[0]->esta_rota);
    t.world.frame();
    EXPECT_EQ(t.escopetaRow(), "escopetaRecargada_Reclamado");
    EXPECT_EQ(t.cerradurasRow(), "cerradurasRestauradas_Reclamado");
    EXPECT_TRUE(world.sdk->calls("rewarded.show").empty());
    // The text is built again on each frame in the current language, so a change of language shows
    // without reopening the panel.
    ManagerIdioma::managerIdioma->idioma = "en";
    t.world.frame();
    EXPECT_EQ(t.panel->conteo_RecargarEscopeta->text, "REMAINING: 0");
}

TEST(TruquesPanel, OnlyARewardedAdGrantsAndThenTheMessageShowsForTwoAndAHalfSecondsWithThePanelClosed) {
    game::registerTypes();
    struct Case {
        const char* name;
        std::string error;
        bool rewardEarned;
        bool grants;
    };
    // The failed case reports an error together with an earned reward, and the error wins: nothing
    // is granted.
    for (const Case& c : {Case{"reward", "", true, true}, Case{"skipped", "", false, false},
                          Case{"failed", "Internal error", true, false}}) {
        SCOPED_TRACE(c.name);
        sdk::ads::SimulationSettings settings;
        settings.show.error = c.error;
        settings.show.rewardEarned = c.rewardEarned;
        AdsWorld world(settings);
        Truques t(world);
        t.escopeta->encontrada = true;
        t.escopeta->cargada = false;
        t.puertas[0]->esta_rota = true;
        t.open();
        t.panel->Trueque_RecargarEscopeta();
        EXPECT_EQ(world.sdk->calls("rewarded.show").size(), 1u);
        // Ends as soon as the shotgun is loaded. In the cases without a grant it runs the full 300
        // steps, which gives the ad time to close and report.
        for (int i = 0; i < 300 && !t.escopeta->cargada; ++i)
            world.release();
        EXPECT_EQ(t.escopeta->cargada, c.grants);
        EXPECT_EQ(t.panel->abierto, !c.grants);
        EXPECT_EQ(t.active("mensajeEscopetaRecargada"), c.grants);
        if (!c.grants) {
            EXPECT_NE(t.escopetaRow(), "") << "the row offers the button again or its note";
            continue;
        }
        double granted = world.runtime.clock().time;
        // The first ad is spent, so the second press has to wait for another. The limit of 10
        // simulated seconds keeps a load that never comes from hanging the test.
        while (!world.ads->CanShowRewarded(AdsKeys::kRewardReloadShotgun) &&
               world.runtime.clock().time < granted + 10.0)
            world.release(); // the next ad loads
        // The grant closed the panel, so it is opened again before the second press.
        t.panel->AbrirPanel();
        t.panel->Trueque_RestaurarCerraduras();
        while (!t.active("mensajeCerradurasRestauradas") && world.runtime.clock().time < granted + 10.0)
            world.release();
        EXPECT_FALSE(t.puertas[0]->esta_rota);
        double shown = world.runtime.clock().time;
        // Times the message on the simulated clock. If it never went away the loop would stop at 5
        // seconds, well off the expected 2.5, and the check below would fail.
        while (t.active("mensajeCerradurasRestauradas") && world.runtime.clock().time < shown + 5.0)
            world.frame();
        EXPECT_NEAR(world.runtime.clock().time - shown, TruquesPanel::DURACION_MENSAJE, 0.05);
    }
}

TEST(TruquesPanel, TheXRayRunsOnceForAMinuteAndThenTheButtonIsOfferedAgain) {
    game::registerTypes();
    AdsWorld world;
    Truques t(world);
    t.open();
    t.panel->Trueque_ActivarTemporalmenteRayosX();
    for (int i = 0; i < 500 && !t.panel->rayosXActivados; ++i)
        world.release();
    // Stops the test here if the X-ray did not start, since the timing below would mean nothing.
    ASSERT_TRUE(t.panel->rayosXActivados);
    EXPECT_TRUE(t.outline->enabled());
    EXPECT_TRUE(t.active("mensajeRayosXActivados"));
    EXPECT_FALSE(t.panel->abierto) << "the grant closes the panel, the X-ray runs on";
    double started = world.runtime.clock().time;
    // Reopened during the run to see the row. The second press must not request another ad, so the
    // number of shows stays at 1.
    t.panel->AbrirPanel();
    t.panel->Trueque_ActivarTemporalmenteRayosX();
    t.world.frame();
    EXPECT_EQ(t.rayosXRow(), "rayosXActualmenteActivos");
    EXPECT_EQ(world.sdk->calls("rewarded.show").size(), 1u) << "pressed again during the run";
    // The limit is 70 seconds for a run of 60, so an X-ray that never ended would miss the
    // expected duration by about ten seconds.
    while (t.panel->rayosXActivados && world.runtime.clock().time < started + 70.0)
        world.release();
    EXPECT_FALSE(t.outline->enabled());
    EXPECT_NEAR(world.runtime.clock().time - started, TruquesPanel::DURACION_RAYOS_X, 0.05);
    // The panel is still open from the second press; one more frame brings its row up to date.
    t.world.frame();
    EXPECT_EQ(t.rayosXRow(), "botonRayosX");
}

TEST(TruquesPanel, ARewardAfterThePanelIsGoneGrantsNothing) {
    game::registerTypes();
    AdsWorld world;
    Truques t(world);
    t.escopeta->encontrada = true;
    t.escopeta->cargada = false;
    t.open();
    t.panel->Trueque_RecargarEscopeta();
    // The Ref turns empty once the panel is destroyed, while the raw t.panel does not. After the
    // destruction the test asks the Ref and leaves t.panel alone.
    engine::Ref<TruquesPanel> ref(t.panel);
    engine::destroy(t.panel->gameObject());
    world.frame();
    ASSERT_FALSE(ref) << "gone";
    EXPECT_FALSE(t.escopeta->cargada) << "gone before the ad";
    // Lets the ad finish with no panel to receive its result. The single show recorded proves that
    // the ad did run, so the empty shotgun is not due to a missing ad.
    t.watchAd();
    EXPECT_EQ(world.sdk->calls("rewarded.show").size(), 1u);
    EXPECT_FALSE(t.escopeta->cargada);
}

TEST(TruquesPanel, ADoorActivatedAfterThePanelIsNotItsToRestore) {
    game::registerTypes();
    AdsWorld world(adsOff());
    Truques t(world, 0);
    // The Truques constructor has already run the panel's first frame, so this door arrives after
    // the panel collected its own.
    engine::GameObject& late = world.runtime.createObject("PuertaTardia");
    late.addComponent<engine::BoxCollider>();
    Puerta& puerta = late.addComponent<Puerta>();
    world.frame();
    puerta.esta_rota = true;
    t.open();
    // The late door is broken, yet the row reports the locks as fine, because the panel looks only
    // at the doors it collected.
    EXPECT_EQ(t.cerradurasRow(), "cerradurasEnBuenEstado");
    t.panel->Trueque_RestaurarCerraduras();
    EXPECT_TRUE(puerta.esta_rota);
}

TEST(TruquesPanel, APressPunchesTheRowsAdButtonForAFifthOfASecondButNotWhileTheXRayRuns) {
    game::registerTypes();
    AdsWorld world(adsOff());
    Truques t(world);
    t.escopeta->encontrada = true;
    t.escopeta->cargada = false;
    t.open();
    // With ads off this button is hidden and the free one is shown in its place, but its scale can
    // still be read.
    engine::Transform& ad = t.panel->botonRecargarEscopeta->transform();
    t.panel->Trueque_RecargarEscopeta(); // the free button's press
    world.frames(3);
    EXPECT_GT(ad.localScale().x, 1.0f) << "the ad button, whichever was pressed";
    EXPECT_EQ(t.panel->botonRecargarEscopetaXVeces->transform().localScale(), engine::Vector3(1, 1, 1));
    // Thirteen frames after the press the punch is over, and the scale has to be back at exactly
    // 1.
    world.frames(10);
    EXPECT_EQ(ad.localScale(), engine::Vector3(1, 1, 1)) << "settled past 0.2 s";
    // Set by hand so that the press meets a running X-ray without an ad having to be watched.
    t.panel->rayosXActivados = true;
    t.panel->Trueque_ActivarTemporalmenteRayosX();
    world.frames(3);
    EXPECT_EQ(t.panel->botonRayosX->transform().localScale(), engine::Vector3(1, 1, 1));
}
