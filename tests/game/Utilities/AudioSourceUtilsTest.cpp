/*
 * Plays a clip through the one-shot 2D helper and follows the temporary object it creates, found
 * by name, from its settings to its removal.
 */
#include "tests/support/GameWorld.h"

#include "Utilities/AudioSourceUtils.h"

#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

using coretest::GameWorld;

TEST(AudioSourceUtils, Play2DPlaysOnceUnpositionedAndCleansUp) {
    GameWorld world("play2d");
    auto clip = engine::AudioClip::create(4410, 1, 44100); // 0.1 s
    AudioSourceUtils::Play2D(clip, 0.4f);
    engine::GameObject* object = world.runtime.find("Audio Source");
    ASSERT_NE(object, nullptr);
    auto* source = object->getComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, clip);
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    EXPECT_FALSE(source->loop);
    EXPECT_EQ(source->spatialBlend, 0.0f);
    // 4410 samples at 44100 Hz last 0.1 s. Three frames reach 0.06 s, with the object still there;
    // four more reach 0.14 s, past the end.
    world.frames(3, 0.02f);
    EXPECT_NE(world.runtime.find("Audio Source"), nullptr);
    world.frames(4, 0.02f);
    EXPECT_EQ(world.runtime.find("Audio Source"), nullptr) << "gone after the clip's length";

    // The earlier object must be gone by now, or the search would find that one.
    AudioSourceUtils::Play2D(nullptr, 1.0f);
    EXPECT_EQ(world.runtime.find("Audio Source"), nullptr) << "an empty clip creates nothing";
}
