// The music's fade: 0.5 volume a second of game time, held while paused, over at once when
// the music is already silent, and gone with the music or its source.
#include "tests/support/SoundWorld.h"

#include "Scripts/Musica.h"

#include <gtest/gtest.h>

using namespace soundtest;

namespace {

struct Music {
    SoundWorld world;
    AudioSource& fuente;
    Musica& musica;

    explicit Music(float volumen)
        : fuente(world.source("Musica", {0, 0, 0}, volumen)),
          musica(fuente.gameObject().addComponent<Musica>()) {
        musica.fuente = &fuente;
    }
    // Frames until the fade has brought the volume to 0, at most limit; the routine ends on the
    // frame after, or at once when there was nothing to fade.
    int fade(int limit = 1000) {
        RoutineHandle rutina = musica.startRoutine(musica.Desvanecer());
        int frames = 0;
        while (fuente.volume > 0.0f && frames < limit) {
            world.frames(1);
            ++frames;
        }
        if (frames > 0) world.frames(1);
        EXPECT_FALSE(rutina.running());
        return frames;
    }
};

} // namespace

TEST(Musica, TheNewestRegisters) {
    Music primera(1.0f);
    EXPECT_EQ(Musica::musica.get(), &primera.musica);
    Musica& segunda = primera.world.runtime.createObject("Otra").addComponent<Musica>();
    EXPECT_EQ(Musica::musica.get(), &segunda);
}

TEST(Musica, FadesFromFullInTwoSecondsOfGameTime) {
    struct Case {
        float volumen;
        int frames;
    } cases[] = {{1.0f, 120}, {0.35f, 42}, {0.0f, 0}, {-0.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volumen);
        Music m(c.volumen);
        EXPECT_NEAR(m.fade(), c.frames, 1);
        EXPECT_LE(m.fuente.volume, 0.0f);
    }
}

TEST(Musica, TheFadeHoldsWhilePaused) {
    Music m(1.0f);
    m.musica.DesvanecerMusica();
    m.world.frames(30);
    float a_medias = m.fuente.volume;
    EXPECT_NEAR(a_medias, 0.75f, 0.01f);
    Time::setTimeScale(0.0f);
    m.world.frames(120);
    EXPECT_FLOAT_EQ(m.fuente.volume, a_medias);
    Time::setTimeScale(1.0f);
    m.world.frames(91);
    EXPECT_FLOAT_EQ(m.fuente.volume, 0.0f);
}

TEST(Musica, AFadeOutlivesNeitherTheMusicNorItsSource) {
    for (bool objeto : {true, false}) {
        SCOPED_TRACE(objeto ? "the music's object destroyed" : "its source destroyed");
        Music m(1.0f);
        RoutineHandle rutina = m.musica.startRoutine(m.musica.Desvanecer());
        m.world.frames(30);
        if (objeto) {
            m.world.runtime.destroy(m.musica.gameObject());
        } else {
            m.world.runtime.destroy(m.fuente);
        }
        m.world.frames(2);
        EXPECT_FALSE(rutina.running());
        EXPECT_EQ(Musica::musica == nullptr, objeto);
    }
}
