/*
 * Checks how the image effects on a camera are chained and recorded. Small effect components draw
 * with Graphics::blit, a rendertest::World runs some frames, and the tests then read the
 * RenderSystem's frames: the picture the camera drew into and the blits that followed it. An id of
 * 0 stands for the screen, so comparing ids shows whether one pass feeds the next. Components have
 * to be added, enabled or disabled before the frames run, because the records only show what was
 * drawn.
 */
#include "RenderWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Draws its source through a material whose "_Step" counts the frames it ran.
class Counting : public ImageEffect {
public:
    std::shared_ptr<Material> material = std::make_shared<Material>(nullptr);
    void onRenderImage(RenderTexture& source, RenderTexture& destination) override {
        // The count lives in the material, so the material recorded with a blit tells how many
        // frames had run by then. An unset _Step reads as 0, which makes the first frame write 1.
        material->setFloat("_Step", material->getFloat("_Step") + 1);
        Graphics::blit(source, destination, *material);
    }
};

class PassThrough : public ImageEffect {
public:
    void onRenderImage(RenderTexture& source, RenderTexture& destination) override {
        Graphics::blit(source, destination);
    }
};

} // namespace

TEST(ImageEffect, EnabledEffectsChainInComponentOrder) {
    rendertest::World world;
    Screen::setResolution(640, 480, 96);
    GameObject& object = world.runtime.createObject("camera");
    object.addComponent<Camera>();
    auto& first = object.addComponent<Counting>();
    auto& off = object.addComponent<Counting>();
    object.addComponent<PassThrough>();
    auto& last = object.addComponent<Counting>();
    // Disabled in the middle of the chain, so its neighbours have to be joined: four effects,
    // three blits.
    off.setEnabled(false);
    first.material->name = "first";
    last.material->name = "last";

    world.frames(2);
    const auto& frames = world.runtime.system<RenderSystem>().frames();
    ASSERT_EQ(frames.size(), 1u) << "frames hold the last render step only";
    const auto& blits = frames[0].blits;
    ASSERT_EQ(blits.size(), 3u);
    EXPECT_EQ(frames[0].picture.id, blits[0].source.id);
    EXPECT_NE(blits[0].source.id, 0);
    for (std::size_t i = 0; i + 1 < blits.size(); ++i) {
        EXPECT_EQ(blits[i].destination.id, blits[i + 1].source.id) << "each draws into the next one's source";
        EXPECT_NE(blits[i].destination.id, 0);
    }
    EXPECT_EQ(blits.back().destination.id, 0) << "the last draws on the screen";
    EXPECT_EQ(blits[0].destination.width, 640);
    EXPECT_EQ(blits[0].material->name, "first");
    EXPECT_EQ(blits[1].material, nullptr) << "a plain copy";
    EXPECT_EQ(blits[2].material->name, "last");
    // Counted 0, 1, 2 over the two frames; the disabled effect's material was never touched.
    EXPECT_EQ(blits[0].material->getFloat("_Step"), 2.0f);
    EXPECT_EQ(off.material->getFloat("_Step"), 0.0f);

    first.material->setFloat("_Step", 99);
    EXPECT_EQ(blits[0].material->getFloat("_Step"), 2.0f) << "a blit keeps the material as it was drawn with";
}

TEST(ImageEffect, CamerasWithoutEffectsDrawStraightToTheScreen) {
    rendertest::World world;
    world.runtime.createObject("plain").addComponent<Camera>();
    GameObject& hidden = world.runtime.createObject("hidden");
    hidden.addComponent<Camera>();
    hidden.addComponent<Counting>();
    // An inactive object's camera gives no frame, which leaves the plain camera's as the only one.
    hidden.setActive(false);
    LogCapture log;
    // No effect is running here, so this call has to warn once and stay out of the frame's blits.
    Graphics::blit({1, 1, 1}, {1, 1, 0});
    world.frames(1);
    const auto& frames = world.runtime.system<RenderSystem>().frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].picture.id, 0);
    EXPECT_TRUE(frames[0].blits.empty());
    EXPECT_EQ(log.count(LogType::Warning, "outside an image effect"), 1);
}
