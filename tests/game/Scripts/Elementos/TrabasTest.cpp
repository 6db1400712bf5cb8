// The padlocks and the hook on the final door: each counts exactly once, whatever the order and
// however often it is used, and goes away.
#include "LockWorld.h"

#include "Scripts/Elementos/Gancho.h"
#include "Scripts/Elementos/LlaveAzul.h"
#include "Scripts/Elementos/LlaveRoja.h"
#include "Scripts/Elementos/TrabaLlaveAzul.h"
#include "Scripts/Elementos/TrabaLlaveRoja.h"

#include <gtest/gtest.h>

#include <functional>

using namespace puzzles;

TEST(Traba, EachPadlockAndTheHookCountOnceAndGoAway) {
    LockWorld world;
    auto& azul = world.build<TrabaLlaveAzul>("TrabaLlaveAzul", {0, 1, 0}, [](GameObject& o) {
        o.addComponent<BoxCollider>();
        o.addComponent<Rigidbody>().setKinematic(true);
    });
    // The padlock is an object apart from the lock, and it is the padlock's body that must be let
    // go when the lock opens.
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
        // The lambdas hold references to the three locks above, so each repeated row acts on the
        // same lock as the row before it.
        std::function<void()> use;
        // The running total after this use, not what the use adds. The rows go 1, 1, 2, 2, 3, 3
        // and therefore depend on their order.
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
    // The padlocks were used four times in all, and only two sounds are heard.
    EXPECT_EQ(world.times(&Sonidos::desbloquear_candado), 2);
    // No frame runs during the uses, so the waits start together. The two runs of steps bracket
    // the 3 s: about 2.9 s, when the blue lock is still there, then about 3.1 s, when it and the
    // hook are gone.
    world.steps(int(2.9f / kStep));
    EXPECT_TRUE(azul.gameObject().activeSelf());
    world.steps(int(0.2f / kStep));
    EXPECT_FALSE(azul.gameObject().activeSelf()) << "gone 3 s after it opened";
    EXPECT_FALSE(gancho.gameObject().activeSelf()) << "gone 3 s after it was hit";
}
