// The locks on the final door: each counts exactly once on the door, whatever the order and
// however often it is used; the pipe's timed cut in view; a lock missing its parts is inert.
#include "tests/support/PuzzleWorld.h"

#include "Scripts/Elementos/Gancho.h"
#include "Scripts/Elementos/LlaveAzul.h"
#include "Scripts/Elementos/LlaveRoja.h"
#include "Scripts/Elementos/Pinza.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Elementos/Soplete.h"
#include "Scripts/Elementos/Tenaza.h"
#include "Scripts/Elementos/TrabaClavo.h"
#include "Scripts/Elementos/TrabaElectricidad.h"
#include "Scripts/Elementos/TrabaLlaveAzul.h"
#include "Scripts/Elementos/TrabaLlaveRoja.h"
#include "Scripts/Elementos/TrabaMadera.h"
#include "Scripts/Elementos/TrabaSoplete.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

using namespace puzzles;

namespace {

using Accion = Elemento::Accion;

struct LockWorld : PuzzleWorld {
    PuertaFinal& puerta = build<PuertaFinal>("PuertaFinal", {0, 0, 5});

    int contadas() const { return puerta.trabas_desbloqueadas; }
    // Puts a new T in the hands.
    template <class T> void sostener() { cartera->objeto_en_mano = &item<T>("Herramienta", {0, 0, -10}); }
    GameObject& pieza(const std::string& name, bool body = false) {
        GameObject& o = runtime.createObject(name);
        if (body) o.addComponent<Rigidbody>().setKinematic(true);
        return o;
    }
};

} // namespace

TEST(TrabaClavo, TheSecondNailDropsThePlankAndCountsOnce) {
    LockWorld world;
    TrabaMadera& tabla = world.build<TrabaMadera>(
        "TrabaMadera", {0, 1, 0}, [](GameObject& o) { o.addComponent<Rigidbody>().setKinematic(true); });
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
    world.steps(1);
    EXPECT_EQ(primero.accion, Accion::Agarrar);

    primero.accion_general();
    primero.accion_general();
    EXPECT_EQ(tabla.clavosSacados, 1) << "a pulled nail is not pulled again";
    EXPECT_EQ(world.contadas(), 0);
    EXPECT_FALSE(primero.rb->isKinematic());
    EXPECT_FLOAT_EQ(primero.rb->velocity().z, -0.5f);
    segundo.accion_general();
    EXPECT_EQ(world.contadas(), 1);
    EXPECT_FALSE(tabla.rb->isKinematic()) << "the plank falls";
    EXPECT_EQ(world.times(&Sonidos::quitando_clavo), 2);
    EXPECT_EQ(world.times(&Sonidos::madera_rompiendose), 1);
    world.steps(1);
    EXPECT_EQ(primero.accion, Accion::SinAccion) << "done, even with the nippers in hand";
}

TEST(TrabaElectricidad, BothLampsInEitherOrderCountOnce) {
    for (bool fusiblesPrimero : {true, false}) {
        SCOPED_TRACE(fusiblesPrimero ? "fuse box first" : "cables first");
        LockWorld world;
        auto& traba = world.build<TrabaElectricidad>("TrabaElectricidad", {0, 1, 0}, [&](GameObject& o) {
            o.addComponent<BoxCollider>();
            o.addComponent<MeshRenderer>();
        });
        traba.cable_1 = &world.pieza("Cable1");
        traba.cable_2 = &world.pieza("Cable2");
        traba.cable_cortado_1 = &world.pieza("CableCortado1");
        traba.cable_cortado_2 = &world.pieza("CableCortado2");
        traba.rojo = std::make_shared<Material>(nullptr);
        traba.verde = std::make_shared<Material>(nullptr);
        world.sostener<Pinza>();
        world.steps(1);
        EXPECT_FALSE(traba.cable_cortado_1->activeSelf());
        EXPECT_EQ(traba.accion, Accion::Cortar);

        if (fusiblesPrimero) traba.Cortar1();
        traba.accion_general();
        traba.accion_general();
        EXPECT_EQ(world.contadas(), fusiblesPrimero ? 1 : 0) << "one cut alone counts nothing";
        traba.Cortar1();
        traba.Cortar1();
        EXPECT_EQ(world.contadas(), 1);
        const auto& materiales = traba.rd->sharedMaterials();
        ASSERT_EQ(materiales.size(), 3u);
        EXPECT_EQ(materiales[1], traba.verde);
        EXPECT_EQ(materiales[2], traba.verde);
        EXPECT_FALSE(traba.cable_1->activeSelf());
        EXPECT_EQ(world.times(&Sonidos::cortar), 1) << "the fuse box's cut makes no sound here";
    }
}

TEST(Traba, EachPadlockAndTheHookCountOnceAndGoAway) {
    LockWorld world;
    auto& azul = world.build<TrabaLlaveAzul>("TrabaLlaveAzul", {0, 1, 0}, [](GameObject& o) {
        o.addComponent<BoxCollider>();
        o.addComponent<Rigidbody>().setKinematic(true);
    });
    azul.candado = world.pieza("Candado", true).getComponent<Rigidbody>();
    auto& roja = world.build<TrabaLlaveRoja>("TrabaLlaveRoja", {0, 1, 0}, [](GameObject& o) {
        o.addComponent<BoxCollider>();
        o.addComponent<Animator>();
    });
    auto& gancho = world.build<Gancho>("Gancho", {0, 2, 0},
                                       [](GameObject& o) { o.addComponent<Rigidbody>().setKinematic(true); });
    world.steps(1);

    struct Case {
        const char* name;
        std::function<void()> use;
        int count;
    } cases[] = {
        {"the blue lock", [&] { azul.accion_general(); }, 1},
        {"the blue lock again", [&] { azul.accion_general(); }, 1},
        {"the red padlock", [&] { roja.accion_general(); }, 2},
        {"the red padlock again", [&] { roja.accion_general(); }, 2},
        {"the hook shot", [&] { gancho.destruir(); }, 3},
        {"the hook shot again", [&] { gancho.destruir(); }, 3},
    };
    for (const Case& c : cases) {
        c.use();
        EXPECT_EQ(world.contadas(), c.count) << c.name;
    }
    EXPECT_FALSE(azul.candado->isKinematic());
    EXPECT_FALSE(gancho.body->isKinematic());
    EXPECT_EQ(world.times(&Sonidos::desbloquear_candado), 2);
    world.steps(int(2.9f / kStep));
    EXPECT_TRUE(azul.gameObject().activeSelf());
    world.steps(int(0.2f / kStep));
    EXPECT_FALSE(azul.gameObject().activeSelf()) << "gone 3 s after it opened";
    EXPECT_FALSE(gancho.gameObject().activeSelf()) << "gone 3 s after it was hit";
}

TEST(Traba, ALockMissingItsPartsSaysSoOnceAndStaysInert) {
    LogCapture log;
    LockWorld world;
    auto& traba = world.build<TrabaElectricidad>("TrabaElectricidad", {0, 1, 0},
                                                 [](GameObject& o) { o.addComponent<BoxCollider>(); });
    world.sostener<Pinza>();
    world.steps(3);
    std::vector<std::string> errores;
    for (const LogLine& line : log.lines()) {
        if (line.type == LogType::Error && line.text.starts_with("TrabaElectricidad"))
            errores.push_back(line.text);
    }
    EXPECT_EQ(errores,
              (std::vector<std::string>{"TrabaElectricidad en 'TrabaElectricidad': falta cable_1",
                                        "TrabaElectricidad en 'TrabaElectricidad': falta cable_2",
                                        "TrabaElectricidad en 'TrabaElectricidad': falta cable_cortado_1",
                                        "TrabaElectricidad en 'TrabaElectricidad': falta cable_cortado_2",
                                        "TrabaElectricidad en 'TrabaElectricidad': falta rd"}));
    EXPECT_EQ(traba.accion, Accion::SinAccion) << "the wire cutters in hand, and still nothing to cut";
    traba.accion_general();
    traba.Cortar1();
    traba.Cortar2();
    EXPECT_EQ(world.contadas(), 0);
}

namespace {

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
