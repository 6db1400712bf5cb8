#pragma once
// A runtime on the navigation test data with its own temporary persistent folder, and a
// small two-floor building:
//
//   ground floor  x -10..10, z -5..5, top at y 0, split at x = -5 by a wall with two
//                 doorways, z -1..1 (the near one) and z 3..4.6 (the far one);
//   upper floor   x -10..0, same z, top at y 3, over both rooms;
//   stairs        fifteen 0.2 m steps climbing from x 4 down to x 0, at z 3..5.
//
// Room A (x < -5) is reached only through the doorways; room B (x > -5) holds the stairs.
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/NavigationSystem.h"
#include "tests/support/TestRuntime.h"

#include <filesystem>
#include <string>
#include <vector>

namespace navtest {

inline const engine::Vector3 kRoomA{-8.0f, 0.0f, 0.0f};
inline const engine::Vector3 kRoomB{4.0f, 0.0f, -3.0f};
inline const engine::Vector3 kUpstairs{-6.0f, 3.0f, -2.0f};
inline const engine::Vector3 kNearDoorway{-5.0f, 1.0f, 0.0f};
inline const engine::Vector3 kFarDoorway{-5.0f, 1.0f, 3.8f};

struct Box {
    engine::Vector3 center;
    engine::Vector3 size;
};

inline std::vector<Box> building() {
    std::vector<Box> boxes = {
        {{0.0f, -0.1f, 0.0f}, {20.0f, 0.2f, 10.0f}}, // ground slab
        {{-5.0f, 2.9f, 0.0f}, {10.0f, 0.2f, 10.0f}}, // upper slab
        {{-5.0f, 1.4f, -3.0f}, {0.2f, 2.8f, 4.0f}},  // wall, z -5..-1
        {{-5.0f, 1.4f, 2.0f}, {0.2f, 2.8f, 2.0f}},   // wall, z 1..3
        {{-5.0f, 1.4f, 4.8f}, {0.2f, 2.8f, 0.4f}},   // wall, z 4.6..5
    };
    // Steep house stairs: 0.2 m up for every 0.27 m along.
    const float run = 4.0f / 15.0f;
    for (int i = 1; i <= 15; ++i) {
        float top = 0.2f * float(i);
        boxes.push_back({{4.0f - run * (float(i) - 0.5f), top * 0.5f, 4.0f}, {run, top, 2.0f}});
    }
    return boxes;
}

inline engine::NavGeometry geometryOf(const std::vector<Box>& boxes, int area = 0) {
    engine::NavGeometry geometry;
    for (const Box& box : boxes) {
        geometry.addBox(engine::Matrix4(1.0f), box.center, box.size, area);
    }
    return geometry;
}

inline engine::NavMeshSettings buildingSettings() {
    engine::NavMeshSettings settings;
    settings.walkableLayers = {"Estatico"};
    settings.agentRadius = 0.3f;
    return settings;
}

using testsupport::freshFolder;

inline const std::filesystem::path kNavData = SEXTAHORA_SOURCE_DIR "/tests/engine/nav/data";

inline engine::RuntimeOptions options(const std::filesystem::path& folder) {
    return engine::RuntimeOptions{kNavData, folder, false};
}

struct World : testsupport::TestRuntime {
    explicit World(const std::string& name = "nav") : TestRuntime("nav-" + name, kNavData) {
        engine::registerNavTypes();
    }

    engine::NavigationSystem& navigation() { return runtime.system<engine::NavigationSystem>(); }
    // The building, baked from its boxes.
    void bakeBuilding() {
        navigation().setSettings(buildingSettings());
        navigation().bake(geometryOf(building()));
    }
    // Runs fixed-step frames until every tile an obstacle's carve or lift touches is rebuilt;
    // the number of frames it took.
    int settle() {
        int frames = 0;
        for (; navigation().rebuilding(); ++frames)
            runtime.frame(runtime.clock().fixedDeltaTime);
        return frames;
    }
    // Runs frames until the condition holds or the time is up; true if it held.
    template <class Condition> bool runUntil(Condition condition, float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds; t += dt) {
            if (condition()) return true;
            runtime.frame(dt);
        }
        return condition();
    }
};

} // namespace navtest
