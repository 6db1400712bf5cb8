// The house's first frame hides and shows its items as the difficulty asks: each shown item's
// colliders ride on its body, whatever the order they came back in, on the first load and on
// a reload.
#include "SceneWorld.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

Rigidbody* nearestBody(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        Rigidbody* body = t->gameObject().getComponent<Rigidbody>();
        if (body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

void expectEveryColliderOnItsBody(Runtime& runtime) {
    int riding = 0;
    for (Collider* collider : runtime.findObjectsOfType<Collider>()) {
        if (dynamic_cast<CharacterController*>(collider) || !collider->isActiveAndEnabled()) continue;
        Rigidbody* body = nearestBody(*collider);
        EXPECT_EQ(collider->attachedRigidbody(), body) << collider->gameObject().name();
        riding += body != nullptr;
    }
    EXPECT_GT(riding, 20);
}

} // namespace

TEST(HouseFirstFrames, EveryShownItemsCollidersRideOnItsBody) {
    scenestest::Game game("house-first-frames");
    game::install(game.runtime);
    game.runtime.system<InputSystem>().setBackend(std::make_unique<ScriptedInput>(Replay{false, {}}));
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
        game.runtime.frame(0.02f);
        expectEveryColliderOnItsBody(game.runtime);
    }
}
