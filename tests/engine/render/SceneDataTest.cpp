/*
 * Checks scene data and particle playback as the runtime sees them. The first test loads scenes by
 * name and reads the results through RenderSettings::current(), Camera::main() and the loaded
 * objects, then loads faulty scenes and expects the earlier settings to remain. The second drives
 * a particle system and its child frame by frame, comparing isPlaying, isEmitting and isStopped at
 * chosen times. The steps build on each other, so their order matters in both tests.
 */
#include "RenderWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(RenderSettings, SceneSectionSetsTheRuntimeSettings) {
    rendertest::World world;
    ASSERT_TRUE(world.runtime.loadSceneNow("Foggy"));
    const RenderSettings& s = RenderSettings::current();
    EXPECT_TRUE(s.fog);
    EXPECT_EQ(s.fogMode, FogMode::Linear);
    EXPECT_EQ(s.fogColor, Color::black());
    EXPECT_FLOAT_EQ(s.fogStartDistance, 1.5f);
    EXPECT_FLOAT_EQ(s.fogEndDistance, 5.0f);
    EXPECT_FLOAT_EQ(s.fogDensity, 0.01f) << "unset fields keep their defaults";

    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->fieldOfView, 45.0f);
    EXPECT_TRUE(hasFlag(camera->depthTextureMode, DepthTextureMode::Depth));
    auto* box = world.runtime.find("Caja");
    ASSERT_TRUE(box);
    auto* renderer = box->getComponent<MeshRenderer>();
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterial()->name, "Wood");
    EXPECT_EQ(renderer->sharedMaterials()[1], nullptr);
    // The renderer's bounds have to follow the transform: doubled along x and lifted by 3, the box
    // measures 2 x 1 x 1 around (0, 3, 0).
    box->transform().setLocalScale({2, 1, 1});
    box->transform().setPosition({0, 3, 0});
    EXPECT_EQ(renderer->bounds().size(), Vector3(2, 1, 1));
    EXPECT_EQ(renderer->bounds().center, Vector3(0, 3, 0));

    LogCapture log;
    EXPECT_FALSE(world.runtime.loadSceneNow("BadFog"));
    EXPECT_EQ(log.errors("BadFog.json, object 'renderSettings'"), 1);
    EXPECT_EQ(log.errors("fogDensty"), 1);
    // The number in this scene does not fit in 32 bits, so it must be refused instead of being cut
    // down to some valid mode.
    EXPECT_FALSE(world.runtime.loadSceneNow("BadFogMode"));
    EXPECT_EQ(log.errors("field 'fogMode': 99999999999 is not one of the values"), 1);
    // 1e39 is above the largest float, about 3.4e38, and would become infinity if it were simply
    // converted.
    EXPECT_FALSE(world.runtime.loadSceneNow("BadFogRange"));
    EXPECT_EQ(log.errors("field 'fogEndDistance': 1e+39 lies outside"), 1);
    EXPECT_EQ(RenderSettings::current().fogMode, FogMode::Linear) << "the old scene's settings stay";
}

TEST(ParticleSystem, PlaybackFollowsScaledTime) {
    rendertest::World world;
    GameObject& object = world.runtime.createObject("vapor");
    auto& burst = object.addComponent<ParticleSystem>();
    EXPECT_TRUE(burst.isPlaying()) << "plays on awake";

    GameObject& child = world.runtime.createObject("chispas");
    child.transform().setParent(&object.transform());
    auto& sparks = child.addComponent<ParticleSystem>();
    burst.stop();
    EXPECT_FALSE(burst.isPlaying());
    EXPECT_FALSE(sparks.isPlaying()) << "stop reaches the children";
    EXPECT_FALSE(burst.isStopped()) << "the particles out live on";
    // Stopping ends the emission but leaves living particles, so after this one capped frame the
    // system is not yet stopped.
    world.frames(1, 4.0f); // capped at 1/3 s a frame
    EXPECT_FALSE(burst.isStopped());
    // Together with the frame above this makes 16 steps of 1/3 s, about 5.3 s, after which the
    // last particles have to be gone.
    for (int i = 0; i < 15; ++i)
        world.frames(1, 1.0f / 3.0f);
    EXPECT_TRUE(burst.isStopped());

    burst.loop = false;
    burst.duration = 1.0f;
    burst.startLifetime = 0.5f;
    burst.play();
    EXPECT_TRUE(sparks.isPlaying()) << "play reaches the children";
    struct Step {
        float seconds; // total since play
        bool playing, emitting;
    };
    // Emission lasts for the duration, 1 s, and a particle born at its end lives another 0.5 s. So
    // at 1.25 s the system still plays without emitting, and at 1.6 s, past 1.5, it does neither.
    const Step steps[] = {{0.5f, true, true}, {1.25f, true, false}, {1.6f, false, false}};
    float elapsed = 0.0f;
    for (const Step& s : steps) {
        // The sum of 0.05f steps is not exact; the margin keeps a rounding error from adding one
        // frame too many.
        while (elapsed < s.seconds - 1e-4f) {
            world.frames(1, 0.05f);
            elapsed += 0.05f;
        }
        EXPECT_EQ(burst.isPlaying(), s.playing) << s.seconds;
        EXPECT_EQ(burst.isEmitting(), s.emitting) << s.seconds;
    }
    Time::setTimeScale(0.0f);
    // Played again after it ran out, the system starts from 0 and must stay there for all ten
    // frames.
    burst.play();
    world.frames(10, 0.1f);
    EXPECT_EQ(burst.time(), 0.0f) << "paused with the game";
    Time::setTimeScale(1.0f);
}
