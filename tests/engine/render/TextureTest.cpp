/*
 * Loads textures and sprites by path through a World's resource cache and checks their pixels,
 * their geometry and how many errors were logged. A LogCapture is opened before the loads it has
 * to count, so a test can tell a silent repeat of a failure from a second report.
 */
#include "RenderWorld.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Texture, PngLoadsAsRgbaTopRowFirst) {
    rendertest::World world;
    auto texture = world.runtime.resources().load<Texture>("Textures/Checker");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 4);
    EXPECT_EQ(texture->height, 2);
    // Four bytes a pixel make 4 * 2 * 4 = 32. This is an ASSERT because the next check reads eight
    // bytes from the start and would run past a shorter buffer.
    ASSERT_EQ(texture->pixels().size(), 4u * 2u * 4u);
    EXPECT_EQ((std::vector<int>(texture->pixels().begin(), texture->pixels().begin() + 8)),
              (std::vector<int>{255, 0, 0, 255, 255, 255, 255, 255}));
}

// Pixels are decoded when first asked for (by drawing), so damaged data behind a readable
// header is said then, once, and gives no pixels.
TEST(Texture, DamagedImageDataIsOneErrorWhenThePixelsAreFirstAskedFor) {
    rendertest::World world;
    LogCapture log;
    auto texture = world.runtime.resources().load<Texture>("Textures/Damaged");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 4);
    EXPECT_EQ(texture->height, 2);
    EXPECT_EQ(log.errors(), 0) << "the load reads the header alone";
    EXPECT_TRUE(texture->pixels().empty());
    // The second call must come back empty without decoding aloud again: the one error counted
    // below covers both calls.
    EXPECT_TRUE(texture->pixels().empty());
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(log.errors("Damaged.png"), 1);
}

TEST(Texture, SpritesComeFromRecordsOrBareImages) {
    struct Case {
        const char* path;
        Rect rect;
        Vector2 pivot;
        Vector4 border;
    };
    // Rects are x, y, width, height in pixels, so {2, 0, 2, 2} is the right half of the 4 by 2
    // image.
    const Case cases[] = {
        {"Sprites/Corner", {2, 0, 2, 2}, {0, 1}, {1, 0, 0, 0}},
        {"Sprites/Whole", {0, 0, 4, 2}, {0.5f, 0.5f}, {0, 0, 0, 0}},
        {"Textures/Checker", {0, 0, 4, 2}, {0.5f, 0.5f}, {0, 0, 0, 0}}, // no record: the whole image
    };
    rendertest::World world;
    LogCapture log;
    auto checker = world.runtime.resources().load<Texture>("Textures/Checker");
    for (const Case& c : cases) {
        auto sprite = world.runtime.resources().load<Sprite>(c.path);
        ASSERT_TRUE(sprite) << c.path;
        EXPECT_EQ(sprite->texture, checker) << c.path << ": the image is loaded once";
        EXPECT_EQ(sprite->rect, c.rect) << c.path;
        EXPECT_EQ(sprite->pivot, c.pivot) << c.path;
        EXPECT_EQ(sprite->border, c.border) << c.path;
    }
    EXPECT_EQ(log.errors(), 0);
}

TEST(Texture, MissingOrBrokenImagesAreOneError) {
    struct Case {
        const char* path;
        bool sprite;
        const char* message;
    };
    const Case cases[] = {
        {"Textures/Missing", false, "Textures/Missing.png"},
        {"Textures/Broken", false, "Broken.png"},
        {"Sprites/Missing", true, "Sprites/Missing.png"},
        {"Sprites/Typo", true, "Typo.json"},
    };
    rendertest::World world;
    for (const Case& c : cases) {
        LogCapture log;
        // Both tries share one capture, so a failure that was not remembered would log again and
        // make the count 2.
        for (int twice = 0; twice < 2; ++twice) {
            bool loaded = c.sprite ? bool(world.runtime.resources().load<Sprite>(c.path))
                                   : bool(world.runtime.resources().load<Texture>(c.path));
            EXPECT_FALSE(loaded) << c.path;
        }
        EXPECT_EQ(log.errors(), 1) << c.path;
        EXPECT_EQ(log.errors(c.message), 1) << c.path;
    }
}
