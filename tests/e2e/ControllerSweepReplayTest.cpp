// The player's capsule sweeps skip the casts whose result they would not use: recorded
// matches played in the real house with every skipped cast made all the same and checked.
// A skipped cast whose hit a sweep kept would have moved the player differently.
#include "tests/support/MenuWorld.h"

#include "engine/core/Random.h"
#include "engine/input/Replay.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

using menutest::MenuWorld;

namespace {

const std::vector<std::string> kScenes = {"EscenaMenu", "EscenaPatio", "EscenaJuego", "EscenaSalida"};

class ControllerSweepReplay : public testing::TestWithParam<const char*> {};

} // namespace

TEST_P(ControllerSweepReplay, SkipsOnlyCastsWhoseHitTheSweepDrops) {
    std::optional<engine::Replay> replay =
        engine::Replay::load(std::string(SEXTAHORA_SOURCE_DIR "/data/replays/") + GetParam());
    ASSERT_TRUE(replay && replay->seed);
    engine::Random::seed(*replay->seed);
    MenuWorld world("barrido", kScenes);
    world.play(*replay);
    engine::SkippedCasts counts;
    world.runtime.system<engine::PhysicsWorld>().checkSkippedCasts(&counts);
    ASSERT_TRUE(world.open("EscenaMenu"));
    bool house = false;
    double end = replay->events.empty() ? 0.0 : replay->events.back().time + 5.0;
    while (world.elapsed() < end && world.runtime.activeScene().name != "EscenaSalida") {
        world.frame();
        house = house || world.runtime.activeScene().name == "EscenaJuego";
    }
    EXPECT_TRUE(house) << "played in the house";
    EXPECT_EQ(counts.kept, 0u) << "of " << counts.skipped << " skipped casts";
    // Many are of the floors and walls the capsule slides along, or past the floor it lands on.
    EXPECT_GT(3 * counts.skipped, counts.skipped + counts.cast)
        << counts.skipped << " skipped, " << counts.cast << " cast";
    EXPECT_EQ(world.errors(), 0) << world.log();
}

INSTANTIATE_TEST_SUITE_P(Recorded, ControllerSweepReplay,
                         testing::Values("camino-facil.json", "camino-normal.json", "camino-dificil.json",
                                         "camino-extrema.json", "camino-fantasma.json", "camino-orden.json",
                                         "camino-tres-muertes.json", "camino-tactil.json", "escopeta.json",
                                         "cerbatana.json", "puerta-pateada.json", "perdida.json",
                                         "truques.json"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             std::erase(name, '-');
                             return name.substr(0, name.find('.'));
                         });
