// The house loaded over frames, its files read ahead on the runtime's reader thread and its
// objects built in the frames before the switch, is the house loaded at once: the same objects in the same
// order, with the same components, and the same meshes and sounds, which the reader decodes.
#include "tests/support/SceneWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::string describe(const Mesh* mesh) {
    if (!mesh) return " mesh none";
    Bounds bounds = mesh->bounds();
    return fmt::format(" mesh {} {} vertices {} bones, {} {} {} to {} {} {}", mesh->path(),
                       mesh->vertices.size(), mesh->bindposes.size(), bounds.min().x, bounds.min().y,
                       bounds.min().z, bounds.max().x, bounds.max().y, bounds.max().z);
}

// What the asset a component holds reads as: a mesh's size and box, a sound's samples.
std::string describeAsset(const Component& component) {
    if (auto* filter = dynamic_cast<const MeshFilter*>(&component)) return describe(filter->mesh.get());
    if (auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&component))
        return describe(skinned->sharedMesh.get());
    if (auto* source = dynamic_cast<const AudioSource*>(&component)) {
        const AudioClip* clip = source->clip.get();
        return clip ? fmt::format(" clip {} {}x{} at {}", clip->path(), clip->samples(), clip->channels(),
                                  clip->frequency())
                    : " clip none";
    }
    return "";
}

// Each object of the active scene after its first frame, in creation order: its name, whether
// it is active, and its components' classes with the assets they hold.
std::vector<std::string> activeSceneObjects(const Runtime& runtime) {
    std::vector<std::string> lines;
    for (const auto& object : runtime.objects()) {
        if (object->sceneHandle() != runtime.activeScene().handle) continue;
        std::string line = object->name() + (object->activeSelf() ? "" : " (off)");
        for (const auto& component : object->components())
            line += " " + component->type().name + describeAsset(*component);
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
    const std::size_t menuObjects = overFrames.runtime.objects().size();
    auto loading = overFrames.runtime.loadSceneAsync("EscenaJuego");
    int framesBuilding = 0;
    std::size_t builtBeforeTheSwitch = 0;
    for (int frame = 0; frame < 10 && !loading->isDone(); ++frame) {
        Random::seed(kSeed); // the house activates at the start of one of these frames
        overFrames.runtime.frame(1.0f / 60.0f);
        if (!overFrames.runtime.buildingScene()) continue;
        ++framesBuilding;
        builtBeforeTheSwitch = overFrames.runtime.objects().size() - menuObjects;
        EXPECT_EQ(overFrames.runtime.activeScene().name, "EscenaMenu");
        EXPECT_EQ(overFrames.runtime.find("Casa"), nullptr)
            << "the house's objects are unseen until it switches";
    }
    ASSERT_TRUE(loading->isDone());
    ASSERT_EQ(overFrames.runtime.activeScene().name, "EscenaJuego");
    EXPECT_EQ(framesBuilding, 2);

    std::vector<std::string> expected = activeSceneObjects(atOnce.runtime);
    EXPECT_GT(builtBeforeTheSwitch, expected.size() / 2) << "the menu's last frames build most of the house";
    EXPECT_GT(expected.size(), 500u);
    auto holds = [&](const char* asset) {
        return std::any_of(expected.begin(), expected.end(),
                           [&](const std::string& line) { return line.find(asset) != std::string::npos; });
    };
    EXPECT_TRUE(holds("mesh Meshes/CuerpoPsicopata")) << "the killer's skinned body, from its file";
    EXPECT_TRUE(holds("clip Sounds/")) << "a sound, from its file";
    EXPECT_EQ(activeSceneObjects(overFrames.runtime), expected);
}
