// The house's first frame hides and shows its items as the difficulty asks: each shown item's
// colliders ride on its body, whatever the order they came back in, on the first load and on
// a reload.
#include "tests/support/SceneWorld.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/FileWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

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

// A player's first run in the house: its first frame chooses the language and saves it, and
// the save goes to the writer instead of the disk inside the frame.
TEST(HouseFirstFrames, TheFirstFrameSavesTheLanguageWithoutWaitingForTheDisk) {
    scenestest::Game game("house-first-save");
    game::install(game.runtime);
    game.runtime.system<InputSystem>().setBackend(std::make_unique<ScriptedInput>(Replay{false, {}}));
    ASSERT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
    std::filesystem::path save = game.folder / "i.dat";
    game.runtime.frame(0.02f);
    std::optional<std::string> saved = game.runtime.files().pending(save);
    ASSERT_TRUE(saved) << "the language was saved";
    EXPECT_FALSE(std::filesystem::exists(save)) << "the frame did not wait for the disk";
    game.runtime.files().flush();
    std::ifstream in(save, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), *saved);
}
