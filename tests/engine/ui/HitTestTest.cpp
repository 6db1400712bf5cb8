/*
 * Checks which object takes a pointer at a screen point when canvases overlap, graphics are turned
 * or switched off, and canvas groups nest. World::hitAt names the winner or answers "none"; asking
 * world.events() directly skips the refresh that hitAt brings, and one test uses that difference.
 * The group test builds a new World for each case and compares three results of two nested groups:
 * combined alpha, hit and interactability.
 */
#include "UiWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

using namespace uitest;

// Screen 1280 x 720: a canvas's local origin is the screen point (640, 360).
TEST(HitTest, TopmostTakingGraphicWins) {
    World world;
    Canvas& main = world.canvas("main");
    Canvas& low = world.canvas("low", -1);
    Canvas& top = world.canvas("top", 1);
    world.image(low, "under", {0, 0}, {1280, 720});
    world.image(main, "back", {0, 0}, {1280, 720});
    Image& a = world.image(main, "a", {-100, 0}, {300, 200}); // x 390..690, y 260..460
    world.image(a, "child", {0, 0}, {100, 100});              // x 490..590, y 310..410
    world.image(main, "b", {100, 0}, {300, 200});             // x 590..890: over a where they meet
    // This and the next three graphics cover the whole screen after b: disabled, no target, in a
    // group that passes pointers on, inactive. If one of those conditions were ignored, its
    // graphic would win over a, b and back.
    world.image(main, "hidden", {0, 0}, {1280, 720}).setEnabled(false);
    world.image(main, "ghost", {0, 0}, {1280, 720}).raycastTarget = false;
    Image& passing = world.image(main, "passing", {0, 0}, {1280, 720});
    passing.gameObject().addComponent<CanvasGroup>().blocksRaycasts = false;
    world.image(main, "inactive", {0, 0}, {1280, 720}).gameObject().setActive(false);
    Image& turned = world.image(main, "turned", {400, 200}, {100, 100}); // centre (1040, 560)
    // The corners now reach 70.7 from the centre along the axes. (1100, 560) is 60 to the right,
    // beyond the old half width of 50, and inside; (1085, 605) is 45 off both ways, 90 in sum, and
    // outside.
    turned.transform().setLocalEulerAngles({0, 0, 45});
    world.image(top, "popup", {500, -250}, {100, 100}); // centre (1140, 110)

    // A left edge belongs to the rectangle and a right edge does not: x 390 hits a, while x 890
    // misses b.
    struct Case {
        Vector2 point;
        const char* hit;
    } cases[] = {
        {{400, 300}, "a"},     {{540, 360}, "child"},  {{640, 360}, "b"},
        {{850, 300}, "b"},     {{100, 100}, "back"},   {{390, 300}, "a"},
        {{890, 300}, "back"},  {{1140, 110}, "popup"}, {{1100, 560}, "turned"}, // inside the diamond
        {{1085, 605}, "back"}, // inside the square it was before turning, outside the diamond
        {{-5, 300}, "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(world.hitAt(c.point), c.hit) << "at " << c.point.x << ", " << c.point.y;
    }
}

TEST(HitTest, GraphicsEnabledDuringAFrameAreHitFromTheNextRefresh) {
    World world;
    Canvas& canvas = world.canvas();
    Image& late = world.image(canvas, "late", {0, 0}, {100, 100});
    late.setEnabled(false);
    // Refreshes while the image is off, so it is not listed when it is switched on below.
    EXPECT_EQ(world.hitAt({640, 360}), "none");
    late.setEnabled(true);
    EXPECT_EQ(world.events().raycast({640, 360}).gameObject, nullptr) << "not listed yet";
    EXPECT_EQ(world.hitAt({640, 360}), "late");
    late.setEnabled(false);
    EXPECT_EQ(world.events().raycast({640, 360}).gameObject, nullptr) << "switched off counts at once";
}

TEST(CanvasGroups, NestedGroupsCombineUpToTheOneIgnoringItsParents) {
    struct Group {
        // The braces in the cases fill these in order and leave the rest at neutral defaults:
        // {0.5f, false} is half alpha with pointers passed through.
        float alpha = 1.0f;
        bool blocks = true;
        bool interactable = true;
        bool enabled = true;
        bool ignoreParents = false;
    };
    struct Case {
        const char* name;
        Group outer, inner;
        float alpha;
        bool hit, interactable;
    } cases[] = {
        {"defaults", {}, {}, 1.0f, true, true},
        {"alphas multiply", {0.5f}, {0.5f}, 0.25f, true, true},
        {"an invisible group still takes pointers", {0.0f}, {}, 0.0f, true, true},
        {"outer passes pointers through", {1.0f, false}, {}, 1.0f, false, true},
        {"inner ignores the outer's pass-through",
         {0.5f, false},
         {1.0f, true, true, true, true},
         1.0f,
         true,
         true},
        {"outer not interactable", {1.0f, true, false}, {}, 1.0f, true, false},
        {"inner ignores the outer's lock",
         {1.0f, true, false},
         {1.0f, true, true, true, true},
         1.0f,
         true,
         true},
        {"inner passes through", {}, {0.5f, false}, 0.5f, false, true},
        {"a disabled group counts for nothing", {0.2f, false, false, false}, {}, 1.0f, true, true},
    };
    for (const Case& c : cases) {
        World world;
        Canvas& canvas = world.canvas();
        // Gives a pointer that passes through the target something to land on, so the miss reads
        // "back".
        world.image(canvas, "back", {0, 0}, {1280, 720});
        RectTransform& outer = world.rect(canvas, "outer", {0, 0}, {400, 400});
        RectTransform& inner = world.rect(outer, "inner", {0, 0}, {400, 400});
        Image& target = world.image(inner, "target", {0, 0}, {100, 100});
        auto& button = target.gameObject().addComponent<Button>();
        for (auto [object, g] : {std::pair{&outer, c.outer}, std::pair{&inner, c.inner}}) {
            auto& group = object->gameObject().addComponent<CanvasGroup>();
            group.alpha = g.alpha;
            group.blocksRaycasts = g.blocks;
            group.interactable = g.interactable;
            group.ignoreParentGroups = g.ignoreParents;
            group.setEnabled(g.enabled);
        }
        // The target has no group of its own; its state comes from the groups above, 0.5 * 0.5 =
        // 0.25 in the second case.
        EXPECT_FLOAT_EQ(CanvasGroup::stateOf(target.gameObject()).alpha, c.alpha) << c.name;
        EXPECT_EQ(world.hitAt({640, 360}), c.hit ? "target" : "back") << c.name;
        EXPECT_EQ(button.isInteractable(), c.interactable) << c.name;
    }
}
