// Occlusion: a group of sources eases to a fifth of its first-frame volumes while a solid
// collider stands on the line to the listener, and back once it clears; other layers and
// trigger volumes do not muffle; long frames jump, paused frames hold; without a listener or
// with an empty source it does nothing.
#include "tests/support/SoundWorld.h"

#include "Scripts/AudioHD.h"

#include <gtest/gtest.h>

using namespace soundtest;

namespace {

// Two sources 10 m in front of the listener, the group's component with them.
struct Group {
    SoundWorld world;
    AudioSource& fuerte;
    AudioSource& suave;
    AudioHD& oclusion;

    explicit Group(bool oyente = true)
        : fuerte(world.source("Fuerte", {0, 1, 10}, 1.0f)), suave(world.source("Suave", {0.5f, 1, 10}, 0.5f)),
          oclusion(fuerte.gameObject().addComponent<AudioHD>()) {
        if (oyente) world.listener({0, 1, 0});
        oclusion.fuentes = {&fuerte, &suave};
    }
};

} // namespace

TEST(AudioHD, AWallOnAStaticLayerMuffles_AndTheClearLineRestores) {
    Group g;
    g.world.frames(1);
    GameObject& muro = g.world.wall("Estatico", {0, 1, 5});
    g.world.frames(120);
    EXPECT_NEAR(g.fuerte.volume, 0.2f, 0.001f);
    EXPECT_NEAR(g.suave.volume, 0.1f, 0.001f);
    // About a twelfth of the way per frame, not a jump.
    muro.setActive(false);
    g.world.frames(1);
    EXPECT_NEAR(g.fuerte.volume, 0.2f + 0.8f / 12.0f, 0.001f);
    g.world.frames(119);
    EXPECT_NEAR(g.fuerte.volume, 1.0f, 0.001f);
    EXPECT_NEAR(g.suave.volume, 0.5f, 0.001f);
}

TEST(AudioHD, OnlyTheSolidLayersMuffle) {
    struct Case {
        const char* layer;
        bool trigger;
        float volumen;
    } cases[] = {
        {"Estatico", false, 0.2f}, {"ElementoConColision", false, 0.2f},    {"PisoAgente", false, 0.2f},
        {"Default", false, 1.0f},  {"EstaticoLigeroAlSonido", false, 1.0f}, {"Elemento", false, 1.0f},
        {"Estatico", true, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + (c.trigger ? " trigger" : ""));
        Group g;
        g.world.wall(c.layer, {0, 1, 5}, c.trigger);
        g.world.frames(120);
        EXPECT_NEAR(g.fuerte.volume, c.volumen, 0.001f);
    }
}

TEST(AudioHD, ALongFrameJumpsToTheTargetAndAPausedOneHolds) {
    struct Case {
        float frame, scale, volumen;
    } cases[] = {{0.2f, 1.0f, 0.2f}, {0.3f, 1.0f, 0.2f}, {1.0f / 60.0f, 0.0f, 1.0f}, {0.3f, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " s at scale " << c.scale);
        Group g;
        g.world.frames(1);
        g.world.wall("Estatico", {0, 1, 5});
        Time::setTimeScale(c.scale);
        g.world.runtime.frame(c.frame);
        EXPECT_NEAR(g.fuerte.volume, c.volumen, 1e-5f);
        EXPECT_NEAR(g.suave.volume, c.volumen / 2, 1e-5f);
        Time::setTimeScale(1.0f);
    }
}

TEST(AudioHD, WithoutAListenerOrWithAnEmptySourceItLeavesTheVolumesAlone) {
    {
        Group g(false);
        g.world.wall("Estatico", {0, 1, 5});
        g.world.frames(60);
        EXPECT_FLOAT_EQ(g.fuerte.volume, 1.0f);
    }
    Group g;
    g.oclusion.fuentes.push_back(nullptr);
    g.world.wall("Estatico", {0, 1, 5});
    g.world.frames(60);
    EXPECT_FLOAT_EQ(g.fuerte.volume, 1.0f);
    EXPECT_FLOAT_EQ(g.suave.volume, 0.5f);
}
