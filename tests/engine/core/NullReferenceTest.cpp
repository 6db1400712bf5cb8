// A reference that is none, used in any step or callback the runtime runs: one error naming
// the object, the component and the step; the rest of that step is skipped and the frame goes on.
#include "TestWorld.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include "tests/support/NullReferences.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Uses its none reference in the step named by `falla`, then counts that the step went on.
class Descuidado : public Behaviour {
public:
    std::string falla;
    Ref<Transform> nada;
    int despues = 0;
    Event<> aviso;

    void awake() override { usar("awake"); }
    void onEnable() override { usar("onEnable"); }
    void start() override { usar("start"); }
    void update() override { usar("update"); }
    void fixedUpdate() override { usar("fixedUpdate"); }
    void lateUpdate() override { usar("lateUpdate"); }
    void onDisable() override { usar("onDisable"); }
    void onDestroy() override { usar("onDestroy"); }
    void temporizador() { usar("timer"); }
    Routine rutina() {
        co_await nextFrame();
        usar("routine");
    }
    void oyente() { usar("event listener"); }

    void usar(const char* paso) {
        if (falla != paso) return;
        nada->position();
        ++despues;
    }
    static void reflect(Reflector<Descuidado>& r) { r.method("temporizador", &Descuidado::temporizador); }
};

class Vecino : public Behaviour {
public:
    int updates = 0;
    void update() override { ++updates; }
};

} // namespace

TEST(NullReference, EachStepLogsOneErrorNamingItAndTheFrameGoesOn) {
    TypeRegistry::add<Descuidado>("Descuidado");
    const char* pasos[] = {"awake",     "onEnable",  "start", "update",  "fixedUpdate",   "lateUpdate",
                           "onDisable", "onDestroy", "timer", "routine", "event listener"};
    for (const char* paso : pasos) {
        SCOPED_TRACE(paso);
        testsupport::ExpectNullReferences expected;
        LogCapture log;
        {
            coretest::World world("nullref");
            GameObject& object = world.runtime.createObject("Olvidadizo");
            object.setActive(false);
            auto& descuidado = object.addComponent<Descuidado>();
            descuidado.falla = paso;
            object.setActive(true);
            auto& vecino = world.runtime.createObject("Vecino").addComponent<Vecino>();
            descuidado.invoke("temporizador", 0.0f);
            descuidado.startRoutine(descuidado.rutina());
            descuidado.aviso.add(&descuidado, &Descuidado::oyente);
            world.frames(3, 0.02f);
            descuidado.aviso.raise();
            EXPECT_EQ(vecino.updates, 3) << "the other components' steps run";
            EXPECT_EQ(descuidado.despues, 0) << "the rest of the step is skipped";
            world.runtime.destroy(object);
            world.frames(1);
        }
        const std::string step = paso;
        // A step that fails every frame is one error, then one count when the world closes.
        const bool everyFrame = step == "update" || step == "fixedUpdate" || step == "lateUpdate";
        EXPECT_EQ(expected.seen(), 1);
        const std::string quoted = step == "timer" ? "timer 'temporizador'" : step;
        EXPECT_EQ(log.errors("null reference in Descuidado of 'Olvidadizo', " + quoted), everyFrame ? 2 : 1);
        if (everyFrame) {
            EXPECT_EQ(log.errors("repeated 2 more times: null reference in Descuidado"), 1);
        }
    }
}
