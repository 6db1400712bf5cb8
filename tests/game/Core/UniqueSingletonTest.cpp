/*
 * Checks a singleton tied to its scene: it is empty before a scene is loaded, is cleared with the
 * scene that held it, and is taken by the first copy in the next.
 */
#include "tests/support/GameWorld.h"

#include "Core/UniqueSingleton.h"

#include <algorithm>
#include <gtest/gtest.h>

using coretest::GameWorld;

namespace {

class PorEscena : public UniqueSingleton<PorEscena> {
public:
    // Being registered on waking makes the first copy to wake the holder.
    void awake() override { Instance(this); }
};

struct Types {
    // Scenes name this component by its type, so it is registered before one is loaded.
    Types() { engine::TypeRegistry::add<PorEscena>("PorEscena"); }
};

} // namespace

TEST(UniqueSingleton, LivesWithItsSceneAndTheNextScenesFirstCopyTakesOver) {
    Types types;
    GameWorld world("unique");
    EXPECT_EQ(UniqueSingleton<PorEscena>::Instance(), nullptr);
    ASSERT_TRUE(world.runtime.loadSceneNow("PorEscenaA"));
    ASSERT_NE(PorEscena::Instance(), nullptr);
    EXPECT_EQ(PorEscena::Instance()->gameObject().name(), "A");

    ASSERT_TRUE(world.runtime.loadSceneNow("Vacia"));
    EXPECT_EQ(PorEscena::Instance(), nullptr) << "it died with its scene";

    ASSERT_TRUE(world.runtime.loadSceneNow("PorEscenaB"));
    ASSERT_NE(PorEscena::Instance(), nullptr);
    EXPECT_EQ(PorEscena::Instance()->gameObject().name(), "B1");
    world.frames(1);
    EXPECT_EQ(world.countNamed("B2"), 0);
    EXPECT_EQ(world.countNamed("B1"), 1);
}
