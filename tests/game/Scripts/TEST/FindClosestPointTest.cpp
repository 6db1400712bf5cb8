/*
 * Bakes a small floor into a navigation mesh, moves a target around it and checks where the probe
 * puts its marker and in which colour. The mesh and both of the probe's links must be ready before
 * the first frame. One probe serves all the rows, so each row also shows that the result of the
 * one before is replaced.
 */
#include "tests/support/GameWorld.h"

#include "Scripts/TEST/FindClosestPoint.h"

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

using coretest::GameWorld;

TEST(FindClosestPoint, MarksTheNearestMeshPointGreenOrTheTargetRed) {
    GameWorld world("closest");
    engine::NavMeshSettings settings;
    settings.walkableLayers = {"Estatico"};
    auto& navigation = world.runtime.system<engine::NavigationSystem>();
    navigation.setSettings(settings);
    engine::NavGeometry floor;
    // The top of the box lies at height 0 and its sides at 5 from the centre.
    floor.addBox(engine::Matrix4(1.0f), {0, -0.1f, 0}, {10, 0.2f, 10}, 0);
    navigation.bake(floor);

    engine::GameObject& target = world.runtime.createObject("target");
    engine::GameObject& closest = world.runtime.createObject("closest");
    auto& renderer = closest.addComponent<engine::MeshRenderer>();
    renderer.setSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto& probe = world.runtime.createObject("probe").addComponent<TEST::FindClosestPoint>();
    probe.target = &target.transform();
    probe.closest = &closest.transform();

    struct Case {
        engine::Vector3 target;
        engine::Vector3 closest;
        engine::Color color;
    };
    const Case cases[] = {
        {{1, 1, 2}, {1, 0, 2}, {0, 1, 0, 1}},       // the floor is within 2 below
        {{1, 3, 2}, {1, 3, 2}, {1, 0, 0, 1}},       // out of reach: the target itself
        {{5.5f, 0, 0}, {4.5f, 0, 0}, {0, 1, 0, 1}}, // off the edge, within reach
    };
    for (const Case& c : cases) {
        target.transform().setPosition(c.target);
        world.frames(1);
        // The 0.6 allows for the mesh's coarse edge, yet still tells the target at height 3 from
        // the floor below it.
        EXPECT_NEAR(glm::distance(closest.transform().position(), c.closest), 0.0f, 0.6f) << c.target.y;
        EXPECT_EQ(renderer.material()->getColor("_Color"), c.color) << c.target.y;
    }
}
