/*
 * Checks that a system is made on the first request, once for each runtime, and is told of the
 * scene loads of its own runtime alone. Looking one up with findSystem makes nothing, so the null
 * checks have to come before the calls to system.
 */
#include "TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Counts the loads it hears of, and says which runtime made it.
struct LoadCounter : System {
    explicit LoadCounter(Runtime& runtime) : owner(&runtime) {}
    void sceneLoaded() override { ++loads; }
    Runtime* owner;
    int loads = 0;
};
// Serves only as a second type, to show that lookups go by type.
struct Other : System {
    explicit Other(Runtime&) {}
};

} // namespace

TEST(Systems, EachRuntimeMakesItsOwnOnceAndHearsEachSceneLoad) {
    coretest::registerTestTypes();
    coretest::World first("systems-a"), second("systems-b");
    EXPECT_EQ(first.runtime.findSystem<LoadCounter>(), nullptr);
    LoadCounter& counter = first.runtime.system<LoadCounter>();
    EXPECT_EQ(&first.runtime.system<LoadCounter>(), &counter);
    EXPECT_EQ(first.runtime.findSystem<LoadCounter>(), &counter);
    EXPECT_EQ(first.runtime.findSystem<Other>(), nullptr) << "another type has another slot";
    EXPECT_EQ(second.runtime.findSystem<LoadCounter>(), nullptr)
        << "the slot is the type's, the system the runtime's";
    second.runtime.system<Other>();
    EXPECT_EQ(second.runtime.system<LoadCounter>().owner, &second.runtime);

    ASSERT_TRUE(first.runtime.loadSceneNow("First"));
    ASSERT_TRUE(first.runtime.loadSceneNow("Second"));
    EXPECT_EQ(counter.loads, 2);
    EXPECT_FALSE(first.runtime.loadSceneNow("BadSyntax"));
    EXPECT_EQ(counter.loads, 2) << "a load that fails is no load";
    // This counter was made before the first runtime's loads, so its 0 shows that they did not
    // reach it.
    EXPECT_EQ(second.runtime.system<LoadCounter>().loads, 0);
}
