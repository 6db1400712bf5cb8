// The shotgun's road, recorded by tools/play-route --shotgun: played from the menu, the
// player breaks the painting, takes the shotgun, shoots the hook off the final door, reloads
// from a drawer's shell, shoots the killer and escapes. The trace shows each.
#include "tests/support/MenuWorld.h"

#include "GameTrace.h"
#include "Scripts/Elementos/Gancho.h"

#include "engine/core/Random.h"
#include "engine/input/Replay.h"

#include <gtest/gtest.h>

using menutest::MenuWorld;

TEST(ShotgunReplay, ThePlayerShootsTheHookOffReloadsFromADrawerAndKnocksTheKillerOut) {
    std::optional<engine::Replay> replay =
        engine::Replay::load(SEXTAHORA_SOURCE_DIR "/data/replays/escopeta.json");
    ASSERT_TRUE(replay && replay->seed);
    engine::Random::seed(*replay->seed);
    MenuWorld world("escopeta", {"EscenaMenu", "EscenaPatio", "EscenaJuego", "EscenaSalida"});
    world.play(*replay);
    ASSERT_TRUE(world.open("EscenaMenu"));

    nlohmann::json before; // the trace of the frame before
    bool reloaded = false, knockedOut = false, knockedOutAfterReload = false;
    engine::Ref<Gancho> hook;
    std::optional<int> hookCounted; // the locks it added to the count on the frame it fell
    while (world.elapsed() < 240.0 && world.runtime.activeScene().name != "EscenaSalida") {
        world.frame();
        nlohmann::json now = game::traceState(world.runtime);
        if (now["psicopata"].is_object() && now["psicopata"]["state"] == "knocked out") {
            knockedOut = true;
            knockedOutAfterReload = knockedOutAfterReload || reloaded;
        }
        if (before.is_object() && before["cartera"].is_object() && now["cartera"].is_object() &&
            now["cartera"]["arma"] == "Escopeta" && before["cartera"]["municion"] == 0 &&
            now["cartera"]["municion"] == 1)
            reloaded = true;
        if (!hook) {
            std::vector<engine::GameObject*> hooks = world.runtime.findGameObjectsWithTag("Gancho");
            if (!hooks.empty()) hook = hooks.front()->getComponent<Gancho>();
        }
        if (hook && hook->esta_roto && !hookCounted)
            hookCounted = int(now["bloqueos"]["desbloqueadas"]) - int(before["bloqueos"]["desbloqueadas"]);
        before = now;
    }
    EXPECT_EQ(world.runtime.activeScene().name, "EscenaSalida") << "and escaped";
    EXPECT_EQ(hookCounted, 1) << "the hook shot off counts as a lock";
    EXPECT_TRUE(reloaded) << "the shell from the drawer loaded the empty shotgun";
    EXPECT_TRUE(knockedOut) << "the killer was knocked out";
    EXPECT_TRUE(knockedOutAfterReload) << "by the reloaded shotgun";
    EXPECT_EQ(world.errors(), 0) << world.log();
}
