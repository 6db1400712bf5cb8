// The photo viewer: it opens on the first photo, steps through the photos with its buttons
// hiding the one that leads nowhere, and ignores a step past either end.
#include "PhotoViewer.h"

#include <gtest/gtest.h>

using namespace interaccion;

TEST(CamaraFotograficaUI, ThreePhotosAreSteppedThroughWithTheButtonThatLeadsNowhereHidden) {
    World world;
    PhotoViewer v(world, 3);
    EXPECT_EQ(v.ui.Current(), -1) << "nothing shown before the first opening";
    v.panel.setActive(true);
    world.steps(1);
    EXPECT_EQ(v.sounds(), std::make_pair(0, 1)) << "the opening's sound";
    struct Step {
        void (CamaraFotograficaUI::*boton)();
        int foto;
        bool anterior, siguiente;
    } steps[] = {
        {nullptr, 0, false, true},
        {&CamaraFotograficaUI::Siguiente, 1, true, true},
        {&CamaraFotograficaUI::Siguiente, 2, true, false},
        {&CamaraFotograficaUI::Siguiente, 2, true, false}, // past the end: refused
        {&CamaraFotograficaUI::Anterior, 1, true, true},
        {&CamaraFotograficaUI::Anterior, 0, false, true},
        {&CamaraFotograficaUI::Anterior, 0, false, true}, // before the start: refused
    };
    int pulsados = 0;
    for (const Step& s : steps) {
        if (s.boton) {
            (v.ui.*s.boton)();
            ++pulsados;
        }
        EXPECT_EQ(v.ui.Current(), s.foto) << pulsados;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(v.shown(v.ui.fotos[i].get()), i == s.foto) << pulsados << " photo " << i;
        EXPECT_EQ(v.shown(v.ui.fotoAnteriorBoton.get()), s.anterior) << pulsados;
        EXPECT_EQ(v.shown(v.ui.fotoSiguienteBoton.get()), s.siguiente) << pulsados;
        EXPECT_EQ(v.sounds().first, pulsados) << "every press sounds, a refused one too";
    }

    // Reopened, it starts over at the first photo; the buttons' clicks reach it.
    v.ui.Siguiente();
    v.ui.botonCerrar->onClick.raise();
    EXPECT_FALSE(v.panel.activeSelf());
    EXPECT_EQ(v.sounds().second, 2) << "the closing's sound";
    v.panel.setActive(true);
    EXPECT_EQ(v.ui.Current(), 0);
    v.ui.fotoSiguienteBoton->onClick.raise();
    EXPECT_EQ(v.ui.Current(), 1);
    v.ui.fotoAnteriorBoton->onClick.raise();
    EXPECT_EQ(v.ui.Current(), 0);
}

TEST(CamaraFotograficaUI, WithOnePhotoTheNextButtonStaysAndChangesNothing) {
    World world;
    PhotoViewer v(world, 1);
    v.panel.setActive(true);
    world.steps(1);
    EXPECT_TRUE(v.shown(v.ui.fotoSiguienteBoton.get()));
    EXPECT_FALSE(v.shown(v.ui.fotoAnteriorBoton.get()));
    v.ui.fotoSiguienteBoton->onClick.raise();
    EXPECT_EQ(v.ui.Current(), 0);
    EXPECT_TRUE(v.shown(v.ui.fotos[0].get()));
    EXPECT_EQ(v.sounds().first, 1);
}
