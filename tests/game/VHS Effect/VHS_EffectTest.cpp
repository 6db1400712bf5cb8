/*
 * Renders frames through a camera with the VHS and TV effects and inspects the recorded draws:
 * which shader was used and with what values. The effects copy their fields into a material and
 * draw the picture with it, so the material of a recorded draw shows what reached the shader. The
 * random parts, the vertical offset and the noise, are checked by their bounds and by how often
 * they move.
 */
#include "tests/support/EffectsWorld.h"

#include "VHS Effect/TV_Effect.h"
#include "VHS Effect/VHS_Effect.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Resources.h"

#include <algorithm>
#include <set>

using namespace engine;

namespace {

struct Camara {
    explicit Camara(efectos::World& world) : object(world.runtime.createObject("Camara")) {
        object.addComponent<Camera>();
        // Left inactive so that a test can set the fields, or add the TV effect, before anything
        // wakes. The test activates it when ready.
        object.setActive(false);
        vhs = &object.addComponent<VHS_Effect>();
        // A copy of its own, so that each case starts from the shader's defaults.
        vhs->_VHS_Material = std::make_shared<Material>(*Resources::load<Material>("Materials/VHS"));
    }
    GameObject& object;
    VHS_Effect* vhs = nullptr;
};

} // namespace

TEST(VHS_Effect, VerticalOffsetStaysWithinItsAmplitudeAndJumpsRarelyAtZero) {
    // The fixed seed makes the draws the same on every run, so the counts below can't fail by
    // chance.
    RandomStream azar(3);
    constexpr int kDraws = 6000;
    struct Case {
        const char* name;
        bool enabled;
        float v;
        float lo, hi;           // every draw in [lo, hi]
        int minMoved, maxMoved; // draws away from 0
    } cases[] = {
        {"disabled", false, 0.076f, 0.0f, 0.0f, 0, 0},
        {"disabled, whatever the amplitude", false, -0.3f, 0.0f, 0.0f, 0, 0},
        {"the default amplitude", true, 0.076f, 0.0f, 0.076f, kDraws - 5, kDraws},
        {"a negative amplitude", true, -0.05f, -0.05f, 0.0f, kDraws - 5, kDraws},
        // About one draw in 150 jumps: 40 expected.
        {"zero amplitude", true, 0.0f, -0.5f, 0.5f, 15, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int moved = 0;
        std::set<float> seen;
        for (int i = 0; i < kDraws; ++i) {
            float y = VHS_Effect::desplazamientoVertical(c.enabled, c.v, azar);
            EXPECT_GE(y, c.lo);
            EXPECT_LE(y, c.hi);
            moved += y != 0.0f;
            seen.insert(y);
        }
        EXPECT_GE(moved, c.minMoved);
        EXPECT_LE(moved, c.maxMoved);
        if (c.minMoved > 0) {
            // Half the minimum must be distinct: 2997 of 5995 for the usual amplitudes, 7 of 15
            // for zero. A value repeated from draw to draw fails here although it is in range.
            EXPECT_GT(seen.size(), std::size_t(c.minMoved / 2)) << "a new value every draw";
        }
    }
}

TEST(VHS_Effect, EachFrameDrawsThroughTheShaderOfItsScanSettingWithItsValues) {
    struct Case {
        bool scan;
        const char* shader;
    } cases[] = {{true, "Hidden/VHSwithLines"}, {false, "Hidden/VHS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shader);
        efectos::World world;
        Camara camara(world);
        VHS_Effect& vhs = *camara.vhs;
        vhs._scan = c.scan;
        vhs._adjustLines = 3.0f;
        vhs._scanLinesColor = Color{0.1f, 0.2f, 0.3f, 0.4f};
        vhs._textureIntensity = 0.5f;
        vhs._OffsetDistortion = 900.0f;
        vhs.offsetColor = 0.02f;
        camara.object.setActive(true);
        world.frames(1);

        // One draw for the frame. The values are read from the material it used, not from the
        // component's fields.
        ASSERT_EQ(world.blits().size(), 1u);
        const Material& drawn = *world.blits()[0].material;
        ASSERT_TRUE(drawn.shader());
        EXPECT_EQ(drawn.shader()->name(), c.shader);
        EXPECT_EQ(drawn.getFloat("_Intensity"), 0.5f);
        EXPECT_EQ(drawn.getFloat("_OffsetDistortion"), 900.0f);
        EXPECT_EQ(drawn.getFloat("_OffsetColor"), 0.02f);
        EXPECT_EQ(vhs.offsetColor, 0.02f) << "read back from the material";
        EXPECT_GE(drawn.getFloat("_OffsetNoiseX"), 0.0f);
        EXPECT_LE(drawn.getFloat("_OffsetNoiseX"), 0.6f);
        EXPECT_EQ(drawn.getFloat("_OffsetPosY"), 0.0f) << "the offset is off by default";
        if (c.scan) {
            EXPECT_EQ(drawn.getFloat("_ScanLines"), 3.0f);
            EXPECT_EQ(drawn.getColor("_ScanLinesColor").b, 0.3f);
        } else {
            EXPECT_FALSE(drawn.hasProperty("_ScanLines")) << "the plain shader has no lines";
            EXPECT_FALSE(drawn.hasProperty("_ScanLinesColor"));
        }
    }
}

TEST(VHS_Effect, TheNoiseWalksAFewHundredthsAFrameAndTheOffsetStartsAtItsAmplitude) {
    efectos::World world;
    Camara camara(world);
    VHS_Effect& vhs = *camara.vhs;
    vhs._verticalOffsetEnabled = true;
    camara.object.setActive(true);
    // Called directly so that the first step can be seen before a frame draws a new random offset
    // over it.
    vhs.start();
    EXPECT_EQ(vhs._VHS_Material->getFloat("_OffsetPosY"), 0.076f) << "the first frame's step";

    float before = vhs._VHS_Material->getFloat("_OffsetNoiseY");
    float walked = 0.0f;
    for (int i = 0; i < 120; ++i) {
        world.frames(1);
        float y = world.blits()[0].material->getFloat("_OffsetNoiseY");
        // The noise moves by small steps from its last value, at most 0.03 a frame; a fresh random
        // value each frame would jump further. The 1e-6 is for rounding.
        EXPECT_LE(std::abs(y - before), 0.03f + 1e-6f);
        // Keeps the largest step seen, so the check after the loop fails if the noise stands
        // still, which the upper bound alone would let pass.
        walked = std::max(walked, std::abs(y - before));
        before = y;
        float pos = world.blits()[0].material->getFloat("_OffsetPosY");
        EXPECT_GE(pos, 0.0f);
        EXPECT_LE(pos, 0.076f);
    }
    EXPECT_GT(walked, 0.0f);
}

TEST(VHS_Effect, TheTvEffectDrawsAfterItThroughItsShaderAndWithoutMaterialsBothCopy) {
    efectos::World world;
    Camara camara(world);
    // Added after the VHS effect, so it draws second: in the list of draws, 0 is the VHS effect
    // and 1 the TV effect.
    auto& tv = camara.object.addComponent<TV_Effect>();
    tv._TV_Material = std::make_shared<Material>(*Resources::load<Material>("Materials/TV"));
    tv._hardScan = -6.0f;
    tv._resolution = 3.0f;
    camara.object.setActive(true);
    world.frames(1);
    ASSERT_EQ(world.blits().size(), 2u);
    const Material& drawn = *world.blits()[1].material;
    EXPECT_EQ(drawn.shader()->name(), "Hidden/TV");
    EXPECT_EQ(drawn.getFloat("hardScan"), -6.0f);
    EXPECT_EQ(drawn.getFloat("resScale"), 3.0f);

    camara.vhs->_VHS_Material = nullptr;
    tv._TV_Material = nullptr;
    world.frames(1);
    // The count is again two and not four, as the list holds the last frame's draws. Both effects
    // still pass the picture on; skipping the draw would break the chain to the screen.
    ASSERT_EQ(world.blits().size(), 2u);
    EXPECT_EQ(world.blits()[0].material, nullptr) << "a plain copy, so the picture still reaches the screen";
    EXPECT_EQ(world.blits()[1].material, nullptr);
}
