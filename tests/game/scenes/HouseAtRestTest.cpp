// The house at rest, with the player standing still: nothing with a collider or a body
// moves, so the physics world has nothing to bring up to date, and every body sleeps.
#include "tests/support/SceneWorld.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace engine;

namespace {

// Keys each entry by the transform's address, so an object carrying both a collider and a body, or
// several colliders, gives one entry: the map's size counts transforms, not components.
std::map<const Transform*, unsigned long> physicsTransforms(Runtime& runtime) {
    std::map<const Transform*, unsigned long> versions;
    for (Collider* collider : runtime.findObjectsOfType<Collider>())
        versions[&collider->transform()] = collider->transform().version();
    for (Rigidbody* body : runtime.findObjectsOfType<Rigidbody>())
        versions[&body->transform()] = body->transform().version();
    return versions;
}

} // namespace

TEST(HouseAtRest, StandingStillMovesNothingThePhysicsWorldWatches) {
    scenestest::Game game("house-at-rest");
    game::install(game.runtime);
    // The replay holds no recorded input, so nothing pushes the player during the frames below.
    game.runtime.system<InputSystem>().setBackend(std::make_unique<ScriptedInput>(Replay{false, {}}));
    ASSERT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
    // 150 frames of 0.02 s give the scene 3 simulated seconds to settle before the versions are
    // noted.
    for (int i = 0; i < 150; ++i)
        game.runtime.frame(0.02f);

    auto before = physicsTransforms(game.runtime);
    // With an empty snapshot the comparison below could pass without checking anything.
    ASSERT_GT(before.size(), 100u);
    for (int i = 0; i < 100; ++i)
        game.runtime.frame(0.02f);

    // The lookup with [] adds a version of 0 for a transform absent from the first snapshot, so a
    // newcomer fails unless its own version is 0.
    for (const auto& [transform, version] : physicsTransforms(game.runtime))
        EXPECT_EQ(transform->version(), before[transform]) << transform->gameObject().name();
    for (Rigidbody* body : game.runtime.findObjectsOfType<Rigidbody>())
        EXPECT_TRUE(body->isKinematic() || body->isSleeping()) << body->gameObject().name();
}
