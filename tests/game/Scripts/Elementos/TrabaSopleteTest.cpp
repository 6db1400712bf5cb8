// The pipe: its timed cut in view, going on after the torch is let go, lost when looking away.
#include "LockWorld.h"

#include "Scripts/Elementos/Soplete.h"
#include "Scripts/Elementos/TrabaSoplete.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace puzzles;

namespace {

using Accion = Elemento::Accion;

// The pipe 1 m in front of the player's camera, the camera's sound source, the blowtorch in hand.
struct PipeWorld : LockWorld {
    Transform& camara = player({0, 0, 0}, 3.0f);
    AudioSource& fuente = camara.gameObject().addComponent<AudioSource>();
    TrabaSoplete& caño = build<TrabaSoplete>("TrabaSoplete", {0, 1.6f, 1}, [this](GameObject& o) {
        o.addComponent<BoxCollider>().setSize({1.3f, 0.08f, 0.08f});
        for (const char* name : {"CañoSano", "CañoCortado1", "CañoCortado2"})
            pieza(name).transform().setParent(&o.transform(), false);
    });

    PipeWorld() {
        manos();
        caño.caño_sano = &caño.transform().getChild(0)->gameObject();
        caño.caño_cortado_1 = &caño.transform().getChild(1)->gameObject();
        caño.caño_cortado_2 = &caño.transform().getChild(2)->gameObject();
        sostener<Soplete>();
        steps(2);
    }
    void mirar(bool alCaño) { camara.setLocalEulerAngles({0, alCaño ? 0.0f : 180.0f, 0}); }
    void durante(float seconds) { steps(int(std::lround(seconds / kStep))); }
};

} // namespace

TEST(TrabaSoplete, TwoSecondsInViewCutThePipeOnce) {
    PipeWorld world;
    TrabaSoplete& caño = world.caño;
    EXPECT_EQ(caño.accion, Accion::Cortar);
    caño.accion_general();
    EXPECT_TRUE(caño.en_proceso);
    EXPECT_TRUE(world.fuente.isPlaying()) << "the torch roars on the camera's source";
    EXPECT_EQ(world.fuente.clip, world.sonidos->soplete);
    world.durante(1.9f);
    EXPECT_FALSE(caño.cortado);
    world.durante(0.2f);
    EXPECT_TRUE(caño.cortado);
    EXPECT_FALSE(caño.en_proceso);
    EXPECT_EQ(world.contadas(), 1);
    EXPECT_FALSE(caño.caño_sano->activeSelf());
    EXPECT_TRUE(caño.caño_cortado_1->activeSelf());

    // A use once cut starts no second cut: the pipe never counts twice.
    caño.accion_general();
    EXPECT_FALSE(caño.en_proceso);
    world.durante(2.5f);
    EXPECT_EQ(world.contadas(), 1);
    EXPECT_FALSE(world.fuente.isPlaying()) << "the roar faded out";
    EXPECT_FLOAT_EQ(world.fuente.volume, 0.0f);
}

TEST(TrabaSoplete, TheCutGoesOnAfterTheTorchIsLetGo) {
    PipeWorld world;
    TrabaSoplete& caño = world.caño;
    // As in the house, the pipe has been without its tool once, which moved it out of the
    // view ray for that time only.
    Objeto* soplete = world.cartera->objeto_en_mano.get();
    world.cartera->objeto_en_mano = nullptr;
    world.steps(2);
    world.cartera->objeto_en_mano = soplete;
    world.steps(2);
    caño.accion_general();
    world.durante(0.5f);
    world.cartera->objeto_en_mano = nullptr;
    world.steps(2);
    EXPECT_EQ(caño.accion, Accion::SinAccion) << "no new cut without the torch";
    EXPECT_TRUE(caño.en_proceso) << "but the running one goes on";
    world.durante(1.6f);
    EXPECT_TRUE(caño.cortado);
    EXPECT_EQ(world.contadas(), 1);
}

TEST(TrabaSoplete, LookingAwayLosesTheCutAndFadesTheRoarOverASecond) {
    PipeWorld world;
    TrabaSoplete& caño = world.caño;
    caño.accion_general();
    world.durante(1.9f);
    world.mirar(false);
    world.steps(2); // the view sees it at the end of a frame, the cut on the next
    EXPECT_FALSE(caño.en_proceso);
    EXPECT_FALSE(caño.cortado);
    world.durante(0.5f);
    EXPECT_NEAR(world.fuente.volume, 0.5f, 0.05f) << "half way through the fade";
    EXPECT_TRUE(world.fuente.isPlaying());
    world.durante(0.6f);
    EXPECT_FALSE(world.fuente.isPlaying());

    world.mirar(true);
    world.steps(1);
    caño.accion_general();
    world.durante(1.9f);
    EXPECT_FALSE(caño.cortado) << "a new cut starts again from nothing";
    world.durante(0.2f);
    EXPECT_TRUE(caño.cortado);
    EXPECT_EQ(world.contadas(), 1);
}
