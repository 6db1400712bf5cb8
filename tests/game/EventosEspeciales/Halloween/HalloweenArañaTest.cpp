// The spider: its walk and rest timeline from when its path starts playing, the "Walking"
// flag, the kill's effects (once), a kill while walking or resting, and a spider built
// without its body or animator.
#include "tests/support/HalloweenWorld.h"

#include "engine/core/ProjectSettings.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace halloweentest;

namespace {

// Dereferences the animator, so it must not be called on a spider built without one.
bool walkingFlag(const HalloweenAraña& araña) {
    return araña.animator->getBool(HalloweenAraña::AnimatorWalkingHashedString);
}

} // namespace

// A cycle lasts 11.5 s, 4.5 walking and 7 resting, counted from the moment the path plays. On
// awake that gives walks at 0 to 4.5, 11.5 to 16 and from 23 on; played at 3 s, the switches move
// to 7.5, 14.5 and 19. The samples sit close to either side of the switches, so a wrong duration
// fails at a named time.
TEST(HalloweenAraña, WalksFourAndAHalfSecondsAndRestsSevenFromWhenItsPathStarts) {
    struct Caso {
        const char* nombre;
        std::optional<double> playAt; // none: it plays on awake, at 0
        std::vector<std::pair<double, bool>> walking;
    };
    const Caso casos[] = {
        {"playing on awake",
         std::nullopt,
         {{0.1, true},
          {4.4, true},
          {4.6, false},
          {11.4, false},
          {11.6, true},
          {15.9, true},
          {16.1, false},
          {22.9, false},
          {23.2, true}}},
        {"played at 3 s",
         3.0,
         {{2.9, false}, {3.1, true}, {7.4, true}, {7.6, false}, {14.4, false}, {14.6, true}, {19.2, false}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        World w;
        w.floor();
        HalloweenAraña& araña = w.spider({.playOnAwake = !c.playAt});
        for (auto [at, walking] : c.walking) {
            // Starts the path once, between the two samples around playAt. With playAt 3.0, the
            // sample at 2.9 still sees it stopped; at 3.1 the clock runs to 3.0 first, the path
            // plays, and the later samples find the clock already past it.
            if (c.playAt && w.now() < *c.playAt && at > *c.playAt) {
                w.until(*c.playAt);
                araña.animate->play();
            }
            w.until(at);
            EXPECT_EQ(araña.animate->isPlaying(), walking) << "at " << at << " s";
            EXPECT_EQ(walkingFlag(araña), walking) << "\"Walking\" at " << at << " s";
        }
    }
}

TEST(HalloweenAraña, WithoutRestsItWalksOnAndOffersNoAction) {
    World w;
    w.floor();
    HalloweenAraña& araña = w.spider({});
    // Turned off before any time has run, so the first walk is already covered. At 30 s a spider
    // that rests would be in its third rest, 27.5 to 34.5 s, so one look at the end is enough to
    // tell them apart.
    araña.restOccasionally = false;
    w.until(30.0);
    EXPECT_TRUE(araña.animate->isPlaying());
    EXPECT_TRUE(walkingFlag(araña));
    EXPECT_EQ(araña.accion, Elemento::Accion::SinAccion);
    EXPECT_EQ(araña.gameObject().layer(), w.layer("RealTimeLight")) << "the view names it without an action";
}

// The kill must hold against the rest routine, which may still be waiting for its next switch. The
// third case shoots 0.02 s before the walk at 11.5 s, when a routine that ignored the death would
// set the spider going again.
TEST(HalloweenAraña, AShotSpiderNeverWalksAgainWhetherShotWalkingOrResting) {
    struct Caso {
        const char* nombre;
        double shotAt;
        double restsEndBy; // its next wake-up: the rest routine ends there, touching nothing
    };
    for (const Caso& c : {Caso{"walking", 2.0, 4.6}, Caso{"resting", 6.0, 11.6},
                          Caso{"just before it walks on", 11.48, 11.6}}) {
        SCOPED_TRACE(c.nombre);
        World w;
        w.floor();
        HalloweenAraña& araña = w.spider({});
        w.until(c.shotAt);
        EXPECT_EQ(w.runtime.routines().size(), 1u) << "the rest routine";
        araña.Matar();
        // The times must rise, since the world only runs forward. A living spider would be walking
        // at 12.0 s, so that sample catches one that was wrongly revived.
        for (double at : {c.shotAt + 0.1, c.restsEndBy, 12.0, 16.0, 30.0}) {
            w.until(at);
            EXPECT_FALSE(araña.animate->isPlaying()) << "at " << at << " s";
            EXPECT_FALSE(walkingFlag(araña)) << "\"Walking\" at " << at << " s";
            // Before its wake-up the routine may still be pending, so nothing is asked of it; from
            // then on none may be left. Shot at 2.0, the sample at 2.1 passes as it is and the one
            // at 4.6 needs an empty list.
            EXPECT_TRUE(at < c.restsEndBy || w.runtime.routines().size() == 0)
                << "the rest routine is over at " << at;
        }
    }
}

// Each effect of the kill comes with a check and a way to undo it. The first kill must make every
// check true; after all are undone, the second must leave every one false, which shows that the
// dead flag stops the whole method and not just part of it.
TEST(HalloweenAraña, TheKillDropsTheBodySolidOnTheDynamicLayerAndStopsThePathOnce) {
    World w;
    w.floor();
    HalloweenAraña& araña = w.spider({});
    w.until(1.0);
    Rigidbody& cuerpo = *araña.getComponent<Rigidbody>();
    Collider& colisionador = *araña.getComponent<Collider>();
    const int dinamica = w.layer("ElementoDinamicoDelEscenario");
    // The undo has to make its own check false, or the second half of the test would fail without
    // a second effect.
    struct Efecto {
        const char* nombre;
        std::function<bool()> hecho;
        std::function<void()> deshacer;
    };
    const Efecto efectos[] = {
        {"gravity on", [&] { return cuerpo.useGravity(); }, [&] { cuerpo.setUseGravity(false); }},
        {"not kinematic", [&] { return !cuerpo.isKinematic(); }, [&] { cuerpo.setKinematic(true); }},
        {"an impulse of 1 along up",
         [&] { return std::abs(cuerpo.velocity().y - 1.0f / cuerpo.mass()) < 1e-3f; },
         [&] {
             cuerpo.setVelocity({0, 0, 0});
         }},
        {"\"Dead\" set", [&] { return araña.animator->getBool("Dead"); },
         [&] { araña.animator->setBool("Dead", false); }},
        {"collider solid", [&] { return !colisionador.isTrigger(); }, [&] { colisionador.setTrigger(true); }},
        {"on the dynamic layer", [&] { return araña.gameObject().layer() == dinamica; },
         [&] { araña.gameObject().setLayer(w.layer("RealTimeLight")); }},
        {"path off", [&] { return !araña.animate->enabled(); }, [&] { araña.animate->setEnabled(true); }},
    };
    // No step runs between the kill and the checks, so gravity has not yet changed the velocity:
    // an impulse of 1 is still exactly 1 / mass upwards.
    ASSERT_FALSE(araña.dead);
    araña.Matar();
    EXPECT_TRUE(araña.dead);
    for (const Efecto& e : efectos)
        EXPECT_TRUE(e.hecho()) << e.nombre;

    // Undone by hand, the second kill must not do any of it again.
    for (const Efecto& e : efectos)
        e.deshacer();
    araña.Matar();
    for (const Efecto& e : efectos)
        EXPECT_FALSE(e.hecho()) << "a second kill: " << e.nombre;
}

TEST(HalloweenAraña, TheShotBodyFallsAndStaysOnTheFloor) {
    World w;
    w.floor();
    HalloweenAraña& araña = w.spider({});
    w.until(1.0);
    // Height just before the shot, the base against which the hop is measured a tenth of a second
    // later.
    const float donde = araña.transform().position().y;
    araña.Matar();
    w.until(1.1);
    EXPECT_GT(araña.transform().position().y, donde + 0.05f) << "the kill's hop";
    w.until(4.0);
    EXPECT_NEAR(araña.transform().position().y, 0.06f, 0.02f) << "lying on the floor, half its height up";
    const Vector3 dondeYace = araña.transform().position();
    w.until(8.0);
    EXPECT_LT(math::distance(araña.transform().position(), dondeYace), 1e-3f) << "it lies still";
}

// Only one part is left out at a time. The missing part costs one error when the spider is built,
// and the kill must then skip it without a further error while the collider and the path are still
// handled.
TEST(HalloweenAraña, AMissingBodyOrAnimatorIsOneErrorAtLoadAndTheRestStillWorks) {
    struct Caso {
        const char* nombre;
        World::Parts partes;
        const char* falta;
    };
    const Caso casos[] = {{"no body", {.rigidbody = false}, "su Rigidbody"},
                          {"no animator", {.animator = false}, "su Animator"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        World w;
        w.floor();
        // Has to exist before the spider is built, because the error is logged during that call.
        LogCapture log;
        HalloweenAraña& araña = w.spider(c.partes);
        EXPECT_EQ(log.errors(), 1);
        EXPECT_EQ(log.errors(c.falta), 1) << "it names the missing part";
        // Still inside the first walk, which lasts until 4.5 s, so the path has to be playing.
        w.until(3.0);
        EXPECT_TRUE(araña.animate->isPlaying());
        araña.Matar();
        w.until(5.0);
        EXPECT_TRUE(araña.dead);
        EXPECT_FALSE(araña.animate->isPlaying());
        EXPECT_FALSE(araña.getComponent<Collider>()->isTrigger());
        EXPECT_EQ(log.errors(), 1) << "nothing more is logged, nothing is caught";
    }
}
