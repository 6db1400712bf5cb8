// The siren: first after its initial delay, then one every pause counted from the start of the
// last; without a sound bank it plays nothing and keeps its timer.
#include "tests/support/SoundWorld.h"

#include "Scripts/Sonidos.h"
#include "Scripts/SonidosAmbiente.h"

#include <gtest/gtest.h>

#include <vector>

using namespace soundtest;

TEST(SonidosAmbiente, SirensAtTheFirstDelayThenEveryPause) {
    for (bool banco : {true, false}) {
        SCOPED_TRACE(banco ? "with a bank" : "without a bank");
        SoundWorld world;
        if (banco) {
            Sonidos& sonidos = world.runtime.createObject("Sonidos").addComponent<Sonidos>();
            // The siren lasts 5 s, which tells the two ways of counting apart: from its start the
            // second comes at 40 s, from its end it would come at 45.
            sonidos.sirena_policia = AudioClip::create(5 * 22050, 1, 22050);
        }
        AudioSource& fuente = world.source("Ambiente", {0, 0, 0}, 0.25f);
        fuente.playOnAwake = false;
        SonidosAmbiente& ambiente = fuente.gameObject().addComponent<SonidosAmbiente>();
        ambiente.tiempoInicial = 10.0f;
        // Equal limits take the chance out of the pause and fix it at 30 s.
        ambiente.tiempoAleatorioMinimo = ambiente.tiempoAleatorioMaximo = 30.0f;
        std::vector<double> sirenas;
        unsigned cue = fuente.cue();
        // Sirens are due at 10, 40 and 70 s, and the next only at 100, so 75 s hold exactly three.
        while (world.runtime.clock().time < 75.0) {
            world.frames(1);
            if (fuente.cue() != cue && fuente.isPlaying()) sirenas.push_back(world.runtime.clock().time);
            cue = fuente.cue();
        }
        if (!banco) {
            EXPECT_TRUE(sirenas.empty()) << "no siren to play";
            EXPECT_TRUE(ambiente.isInvoking("ReproducirSonidoSirenaPolicia")) << "but it goes on";
            continue;
        }
        // This must stop the test on a wrong count, because the loop below reads three entries.
        ASSERT_EQ(sirenas.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(sirenas[i], 10.0 + 30.0 * double(i), 2 * kFrame) << i;
    }
}
