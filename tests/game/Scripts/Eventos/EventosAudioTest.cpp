// The animation-event sound player: a busy own source gets an extra one, cleaned once done;
// an index outside any list it reads is one error and plays nothing.
#include "tests/support/PuzzleWorld.h"

#include "Scripts/Eventos/EventosAudio.h"
#include "Scripts/Eventos/EventosObjetos.h"

#include <gtest/gtest.h>

using namespace puzzles;

// The clips last 1 s and 0.1 s, so the first keeps the component's own source busy while the
// second comes and goes on an extra one.
TEST(EventosAudio, ABusySourceGetsAnExtraOneThatGoesOnceDone) {
    PuzzleWorld world;
    GameObject& o = world.runtime.createObject("Eventos");
    auto& fuente = o.addComponent<AudioSource>();
    // Keeps the source idle until the first call, which must find it free.
    fuente.playOnAwake = false;
    auto& eventos = o.addComponent<EventosAudio>();
    eventos.fuente = &fuente;
    eventos.audios = {AudioClip::create(8000, 1, 8000), AudioClip::create(800, 1, 8000)};
    eventos.volumenes = {0.5f, 0.3f};
    eventos.reproducir_audio(0);
    // The own source is still playing clip 0, so this call has to add a source to fuentesLista
    // instead of cutting the first sound off.
    eventos.reproducir_audio(1);
    EXPECT_TRUE(fuente.isPlaying());
    ASSERT_EQ(eventos.fuentesLista.size(), 1u);
    EXPECT_TRUE(eventos.fuentesLista[0]->isPlaying());
    EXPECT_FLOAT_EQ(eventos.fuentesLista[0]->volume, 0.3f);
    world.steps(10); // the short clip is over
    eventos.reproducir_audio(1);
    world.steps(1);
    // Two extra sources have been needed by now, as the long clip still holds the own one. A size
    // of 1 shows that the first extra was removed.
    EXPECT_EQ(eventos.fuentesLista.size(), 1u) << "the finished one was cleaned away";
}

TEST(EventosAudio, AnIndexOutsideAnyListItReadsIsOneErrorAndNothing) {
    // The three counts are the lengths given to the lists, so a row can make any one of them too
    // short for the index.
    struct Caso {
        EventosAudio::Tipo tipo;
        std::size_t audios, volumenes, posiciones;
        int index;
    };
    // In the second row index 1 has a clip but no volume. The fourth has both but a single
    // position, a list that Instantaneo reads as well; the fifth has no clip 1.
    const Caso casos[] = {
        {EventosAudio::Tipo::DesdeElComponente, 2, 2, 0, 2},
        {EventosAudio::Tipo::DesdeElComponente, 2, 1, 0, 1},
        {EventosAudio::Tipo::DesdeElComponente, 2, 2, 0, -1},
        {EventosAudio::Tipo::Instantaneo, 2, 2, 1, 1},
        {EventosAudio::Tipo::Instantaneo, 1, 2, 2, 1},
    };
    for (const Caso& caso : casos) {
        PuzzleWorld world;
        GameObject& o = world.runtime.createObject("Eventos");
        auto& fuente = o.addComponent<AudioSource>();
        auto& eventos = o.addComponent<EventosAudio>();
        eventos.tipo = caso.tipo;
        eventos.fuente = &fuente;
        eventos.audios.assign(caso.audios, AudioClip::create(8000, 1, 8000));
        eventos.volumenes.assign(caso.volumenes, 1.0f);
        for (std::size_t i = 0; i < caso.posiciones; ++i)
            eventos.posiciones.push_back(&o.transform());
        // Created after the set-up so that only lines from the call itself are counted.
        LogCapture log;
        eventos.reproducir_audio(caso.index);
        EXPECT_EQ(log.lines().size(), 1u) << caso.index;
        EXPECT_FALSE(fuente.isPlaying());
        // Looks beyond the component's own source, so a sound started elsewhere fails the test
        // too.
        EXPECT_TRUE(world.played().empty());
    }
}

TEST(EventosObjetos, HidesTheObjectAtTheIndexAndRefusesOneOutside) {
    PuzzleWorld world;
    GameObject& a = world.runtime.createObject("A");
    auto& eventos = world.runtime.createObject("Eventos").addComponent<EventosObjetos>();
    eventos.objetos = {&a};
    LogCapture log;
    // With one object, index 1 is the first one out of range. It is tried before the valid index
    // so that the object can be seen to stay active.
    eventos.desactivar_objeto(1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(a.activeSelf());
    eventos.desactivar_objeto(0);
    EXPECT_FALSE(a.activeSelf());
}
