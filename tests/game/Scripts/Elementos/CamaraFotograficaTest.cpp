// The photo camera: used, it opens the viewer, which holds the game paused until it closes; it is
// never carried, and a viewer open before the camera's first frame takes back no pause of others.
#include "tests/game/Scripts/UI/PhotoViewer.h"

#include "Scripts/Elementos/CamaraFotografica.h"

#include <gtest/gtest.h>

using namespace interaccion;

namespace {

CamaraFotografica& camera(World& world) {
    GameObject& o = world.runtime.createObject("CamaraDeFotos");
    o.addComponent<BoxCollider>();
    o.addComponent<Rigidbody>();
    return o.addComponent<CamaraFotografica>();
}

} // namespace

TEST(CamaraFotografica, OpeningAndClosingTheViewerLeavesThePauseCounterWhereItWas) {
    World world;
    PhotoViewer v(world, 3);
    CamaraFotografica& camara = camera(world);
    world.steps(1);
    EstadoJuego& estado = *EstadoJuego::estadoJuego;
    estado.Pause(); // someone else's pause, already there
    for (int vez = 0; vez < 2; ++vez) {
        camara.accion_general();
        EXPECT_TRUE(v.panel.activeSelf());
        EXPECT_EQ(estado.m_PauseSubscribers, 2) << vez;
        EXPECT_EQ(world.cartera->objeto_en_mano.get(), nullptr) << "never carried";
        EXPECT_TRUE(camara.gameObject().activeSelf());
        v.ui.Cerrar();
        EXPECT_EQ(estado.m_PauseSubscribers, 1) << vez;
    }
    estado.TryUnPause();
    EXPECT_FALSE(estado.Paused());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    camara.accion_general();
    EXPECT_TRUE(estado.Paused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    v.ui.Cerrar();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(CamaraFotografica, AViewerOpenBeforeTheCamerasFirstFrameTakesBackNoPauseOnClosing) {
    World world;
    PhotoViewer v(world, 2);
    v.panel.setActive(true); // opened before anyone listens
    camera(world);
    world.steps(1);
    EstadoJuego& estado = *EstadoJuego::estadoJuego;
    estado.Pause();
    v.ui.Cerrar();
    EXPECT_EQ(estado.m_PauseSubscribers, 1) << "the other pause stands";
    EXPECT_TRUE(estado.Paused());
    estado.TryUnPause();
}

TEST(CamaraFotografica, GoneWithTheViewerOpenItLiftsOnlyItsOwnPause) {
    World world;
    PhotoViewer v(world, 2);
    CamaraFotografica& camara = camera(world);
    world.steps(1);
    EstadoJuego& estado = *EstadoJuego::estadoJuego;
    estado.Pause(); // someone else's
    camara.accion_general();
    ASSERT_EQ(estado.m_PauseSubscribers, 2);
    world.runtime.destroy(camara.gameObject()); // the house unloading under the open viewer
    world.steps(1);
    EXPECT_EQ(estado.m_PauseSubscribers, 1) << "the other pause stands";
    estado.TryUnPause();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}
