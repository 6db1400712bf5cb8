// The house loaded over frames, its files read ahead on the runtime's reader thread, is the
// house loaded at once: the same objects in the same order, with the same components.
#include "tests/support/SceneWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Each object of the active scene after its first frame, in creation order: its name, whether
// it is active, and its components' classes.
std::vector<std::string> activeSceneObjects(const Runtime& runtime) {
    std::vector<std::string> lines;
    for (const auto& object : runtime.objects()) {
        if (object->sceneHandle() != runtime.activeScene().handle) continue;
        std::string line = object->name() + (object->activeSelf() ? "" : " (off)");
        for (const auto& component : object->components())
            line += " " + component->type().name;
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(HouseLoad, OverFramesBuildsTheHouseALoadAtOnceBuilds) {
    // Each house's creation and first frame draw from the same seed.
    constexpr unsigned kSeed = 7;
    scenestest::Game atOnce("house-at-once");
    ASSERT_TRUE(atOnce.runtime.loadSceneNow("EscenaMenu"));
    Random::seed(kSeed);
    ASSERT_TRUE(atOnce.runtime.loadSceneNow("EscenaJuego"));
    atOnce.runtime.frame(1.0f / 60.0f);

    scenestest::Game overFrames("house-over-frames");
    ASSERT_TRUE(overFrames.runtime.loadSceneNow("EscenaMenu"));
    auto loading = overFrames.runtime.loadSceneAsync("EscenaJuego");
    for (int frame = 0; frame < 10 && !loading->isDone(); ++frame) {
        Random::seed(kSeed); // the house activates at the start of one of these frames
        overFrames.runtime.frame(1.0f / 60.0f);
    }
    ASSERT_TRUE(loading->isDone());
    ASSERT_EQ(overFrames.runtime.activeScene().name, "EscenaJuego");

    std::vector<std::string> expected = activeSceneObjects(atOnce.runtime);
    EXPECT_GT(expected.size(), 500u);
    EXPECT_EQ(activeSceneObjects(overFrames.runtime), expected);
}
