// The wired lock: both cuts in either order count once; missing its parts it says so and stays inert.
#include "LockWorld.h"

#include "Scripts/Elementos/Pinza.h"
#include "Scripts/Elementos/TrabaElectricidad.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

using namespace puzzles;

namespace {

using Accion = Elemento::Accion;

} // namespace

TEST(TrabaElectricidad, BothLampsInEitherOrderCountOnce) {
    // With the fuse box first, the count reaches 1 at accion_general. With the cables first, it
    // stays at 0 until Cortar1. Either way it must end at 1.
    for (bool fusiblesPrimero : {true, false}) {
        SCOPED_TRACE(fusiblesPrimero ? "fuse box first" : "cables first");
        LockWorld world;
        auto& traba = world.build<TrabaElectricidad>("TrabaElectricidad", {0, 1, 0}, [&](GameObject& o) {
            o.addComponent<BoxCollider>();
            o.addComponent<MeshRenderer>();
        });
        // The parts are tied on before the first step, as the lock looks for them in its first
        // frames and reports the ones it lacks. That step also hides the cut cables.
        traba.cable_1 = &world.pieza("Cable1");
        traba.cable_2 = &world.pieza("Cable2");
        traba.cable_cortado_1 = &world.pieza("CableCortado1");
        traba.cable_cortado_2 = &world.pieza("CableCortado2");
        // Two separate materials are needed because the checks below compare pointers: a lamp
        // passes only if it holds this very verde.
        traba.rojo = std::make_shared<Material>(nullptr);
        traba.verde = std::make_shared<Material>(nullptr);
        world.sostener<Pinza>();
        world.steps(1);
        EXPECT_FALSE(traba.cable_cortado_1->activeSelf());
        EXPECT_EQ(traba.accion, Accion::Cortar);

        // Cortar1 is the fuse box's half of the lock, called directly as no fuse box is built
        // here. accion_general is the half done with the cutters in hand.
        if (fusiblesPrimero) traba.Cortar1();
        traba.accion_general();
        traba.accion_general();
        EXPECT_EQ(world.contadas(), fusiblesPrimero ? 1 : 0) << "one cut alone counts nothing";
        // In the fuse box first run this half is already done, so these are its second and third
        // calls. In the other run the first of them completes the lock and the second must add
        // nothing.
        traba.Cortar1();
        traba.Cortar1();
        EXPECT_EQ(world.contadas(), 1);
        const auto& materiales = traba.rd->sharedMaterials();
        // Slots 1 and 2 are the ones checked for the lamps, so the size is asserted before they
        // are indexed.
        ASSERT_EQ(materiales.size(), 3u);
        EXPECT_EQ(materiales[1], traba.verde);
        EXPECT_EQ(materiales[2], traba.verde);
        EXPECT_FALSE(traba.cable_1->activeSelf());
        EXPECT_EQ(world.times(&Sonidos::cortar), 1) << "the fuse box's cut makes no sound here";
    }
}

TEST(Traba, ALockMissingItsPartsSaysSoOnceAndStaysInert) {
    // The capture is declared before the world so that it is already listening while the lock is
    // built and runs its first frames.
    LogCapture log;
    LockWorld world;
    // No renderer is added and no cable is tied on, which gives the five missing parts expected
    // below.
    auto& traba = world.build<TrabaElectricidad>("TrabaElectricidad", {0, 1, 0},
                                                 [](GameObject& o) { o.addComponent<BoxCollider>(); });
    world.sostener<Pinza>();
    // Three frames, so that an error repeated on each frame would show up as extra lines in the
    // list.
    world.steps(3);
    std::vector<std::string> errores;
    for (const LogLine& line : log.lines()) {
        if (line.type == LogType::Error && line.text.starts_with("TrabaElectricidad"))
            errores.push_back(line.text);
    }
    // Comparing whole vectors checks the number and the order of the messages as well as their
    // text.
    EXPECT_EQ(errores,
              (std::vector<std::string>{"TrabaElectricidad en 'TrabaElectricidad': falta cable_1",
                                        "TrabaElectricidad en 'TrabaElectricidad': falta cable_2",
                                        "TrabaElectricidad en 'TrabaElectricidad': falta cable_cortado_1",
                                        "TrabaElectricidad en 'TrabaElectricidad': falta cable_cortado_2",
                                        "TrabaElectricidad en 'TrabaElectricidad': falta rd"}));
    EXPECT_EQ(traba.accion, Accion::SinAccion) << "the wire cutters in hand, and still nothing to cut";
    // The cuts are called directly, without regard to the action on offer. An inert lock must take
    // these calls with its parts null and count nothing.
    traba.accion_general();
    traba.Cortar1();
    traba.Cortar2();
    EXPECT_EQ(world.contadas(), 0);
}
