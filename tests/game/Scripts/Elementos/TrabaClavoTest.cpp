// The nails on the final door's plank: the second one drops it, and it counts once.
#include "LockWorld.h"

#include "Scripts/Elementos/Tenaza.h"
#include "Scripts/Elementos/TrabaClavo.h"
#include "Scripts/Elementos/TrabaMadera.h"

#include <gtest/gtest.h>

using namespace puzzles;

namespace {

using Accion = Elemento::Accion;

} // namespace

TEST(TrabaClavo, TheSecondNailDropsThePlankAndCountsOnce) {
    LockWorld world;
    // The plank and the nails start kinematic, so a later isKinematic() of false shows that the
    // lock itself let them go.
    TrabaMadera& tabla = world.build<TrabaMadera>(
        "TrabaMadera", {0, 1, 0}, [](GameObject& o) { o.addComponent<Rigidbody>().setKinematic(true); });
    // The return type is spelled out because a plain lambda would return the nail by value, and
    // the test needs the very component that lives in the world.
    auto nail = [&](const char* name) -> TrabaClavo& {
        return world.build<TrabaClavo>(name, {0, 1, 0}, [](GameObject& o) {
            o.addComponent<BoxCollider>();
            o.addComponent<Rigidbody>().setKinematic(true);
        });
    };
    TrabaClavo& primero = nail("TrabaClavo1");
    TrabaClavo& segundo = nail("TrabaClavo2");
    world.steps(1);
    EXPECT_EQ(primero.accion, Accion::SinAccion) << "no nippers in hand";
    world.sostener<Tenaza>();
    // The action is read a frame after the tool changes hands, here and at the end of the test.
    world.steps(1);
    EXPECT_EQ(primero.accion, Accion::Agarrar);

    primero.accion_general();
    // Two uses of one nail leave clavosSacados at 1 and the lock uncounted, so it takes two
    // different nails to drop the plank.
    primero.accion_general();
    EXPECT_EQ(tabla.clavosSacados, 1) << "a pulled nail is not pulled again";
    EXPECT_EQ(world.contadas(), 0);
    EXPECT_FALSE(primero.rb->isKinematic());
    EXPECT_FLOAT_EQ(primero.rb->velocity().z, -0.5f);
    segundo.accion_general();
    EXPECT_EQ(world.contadas(), 1);
    EXPECT_FALSE(tabla.rb->isKinematic()) << "the plank falls";
    // Three uses were made in all, but the repeated one was silent.
    EXPECT_EQ(world.times(&Sonidos::quitando_clavo), 2);
    EXPECT_EQ(world.times(&Sonidos::madera_rompiendose), 1);
    world.steps(1);
    EXPECT_EQ(primero.accion, Accion::SinAccion) << "done, even with the nippers in hand";
}
