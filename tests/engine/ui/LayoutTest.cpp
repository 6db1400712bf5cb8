/*
 * Checks where rectangles end up: anchors and pivots, the canvas scale, conversions between screen
 * and canvas, and layout groups. The expected numbers are worked out by hand from a canvas centred
 * on the screen, (640, 360) unless a test sets its own resolution. On an overlay canvas world
 * positions are screen pixels, so corners can be compared with pixel coordinates directly. Scaling
 * and layout are read after a frame has run, while changes to a RectTransform are read back at
 * once.
 */
#include "UiWorld.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace uitest;

namespace {

void expectNear(Vector3 actual, Vector3 expected, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
// Both sides get z = 0, so the third comparison holds by itself and one implementation serves both
// sizes of vector.
void expectNear(Vector2 actual, Vector2 expected, const std::string& what, float tolerance = 1e-3f) {
    expectNear(Vector3(actual, 0.0f), Vector3(expected, 0.0f), what, tolerance);
}

// The screen position of a rectangle's top-left corner.
Vector2 topLeft(const RectTransform& rect) {
    // Corner 0 is the lower left, 1 the top left and 2 the upper right. Dropping z gives a screen
    // position only for an overlay canvas.
    return Vector2(rect.worldCorners()[1]);
}

} // namespace

TEST(RectTransform, AnchoredPositionAndTheTransformStayInStep) {
    World world;
    Canvas& canvas = world.canvas();
    RectTransform& panel = world.rect(canvas, "panel", {0, 0}, {400, 200}); // x 440..840, y 260..460
    RectTransform& inset = world.rect(panel, "inset", {0, 0}, {0, 0});
    // Stretched over the panel with a size of -20, the inset is 380 x 180. Its pivot is its
    // top-left corner, measured from the panel's top left (440, 460), so (10, -10) puts it at
    // (450, 450).
    inset.setAnchorMin({0, 0});
    inset.setAnchorMax({1, 1});
    inset.setSizeDelta({-20, -20});
    inset.setPivot({0, 1});
    inset.setAnchoredPosition({10, -10});

    auto corners = inset.worldCorners();
    expectNear(corners[0], {450, 270, 0}, "stretched, pivot at the top left");
    expectNear(corners[2], {830, 450, 0}, "");

    // Written through the Transform and read through the RectTransform: both must describe the
    // same place whichever one was changed.
    inset.transform().setPosition(inset.transform().position() + Vector3(5, 5, 0));
    expectNear(inset.anchoredPosition(), {15, -5}, "a world move shows in the anchored position");

    // The panel grows about its centre to x 340..940. The inset keeps its offset of 15 from the
    // left edge, 340 + 15 = 355, and is 600 - 20 = 580 wide.
    panel.setSizeDelta({600, 200});
    expectNear(topLeft(inset), {355, 455}, "a wider parent takes the stretched child along");
    EXPECT_FLOAT_EQ(inset.rect().width, 580.0f);

    RectTransform& other = world.rect(canvas, "other", {-300, 0}, {100, 100});
    // The other rectangle's top left is (290, 410). Keeping the world place at (355, 455)
    // therefore rewrites the anchored position to (65, 45).
    inset.transform().setParent(&other.transform(), true);
    expectNear(topLeft(inset), {355, 455}, "re-parenting kept the world place");
    Vector2 underOther = inset.anchoredPosition();
    expectNear(underOther, {65, 45}, "now from the anchors in the other's rectangle");
    inset.transform().setParent(&panel.transform(), false);
    expectNear(inset.anchoredPosition(), underOther,
               "without keeping the world place, the anchored one is kept");

    // In the panel its lower left corner is (-235, -35): halved, then turned a quarter left.
    panel.transform().setLocalEulerAngles({0, 0, 90});
    // The corner (-235, -35) halves to (-117.5, -17.5), and a quarter turn left maps (x, y) to
    // (-y, x), which gives (17.5, -117.5) from the panel's centre.
    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    expectNear(Vector2(inset.worldCorners()[0]), {640 + 17.5f, 360 - 117.5f},
               "rotation and scale are the Transform's");
}

TEST(RectTransform, ResizingReachesGrandchildrenThroughStretchedChildren) {
    World world;
    Canvas& canvas = world.canvas();
    RectTransform& panel = world.rect(canvas, "panel", {0, 0}, {400, 200});
    RectTransform& fill = world.rect(panel, "fill", {0, 0}, {0, 0}); // stays centred as the panel grows
    fill.setAnchorMin({0, 0});
    fill.setAnchorMax({1, 1});
    RectTransform& badge = world.rect(fill, "badge", {0, 0}, {10, 10});
    badge.setAnchorMin({1, 1});
    badge.setAnchorMax({1, 1});
    expectNear(badge.worldCorners()[2], {845, 465, 0}, "at the fill's upper right corner");
    // The fill's position does not change here, only its size. The badge hangs on the fill's
    // corner, so a resize has to be passed down even where nothing has moved: the corner goes from
    // (840, 460) to (940, 510), and the badge reaches 5 beyond it.
    panel.setSizeDelta({600, 300});
    expectNear(badge.worldCorners()[2], {945, 515, 0}, "followed the corner");
    EXPECT_EQ(fill.rect().size(), Vector2(600, 300));
}

TEST(CanvasScaler, ScaleFactorForTheScreen) {
    using Mode = CanvasScaler::ScreenMatchMode;
    // Against the reference of 800 x 600, a 1600 x 600 screen has a width ratio of 2 and a height
    // ratio of 1. Matching 0 takes the width's, 1 the height's, and 0.5 their geometric mean, the
    // square root of 2 and not 1.5. Expand takes the smaller ratio and Shrink the larger.
    struct Case {
        Vector2 screen;
        CanvasScaler::ScaleMode scaleMode;
        Mode match;
        float matchWidthOrHeight;
        float scale;
    } cases[] = {
        {{1600, 1200}, CanvasScaler::ScaleMode::ConstantPixelSize, Mode::MatchWidthOrHeight, 0.0f, 1.5f},
        {{1600, 1200}, CanvasScaler::ScaleMode::ScaleWithScreenSize, Mode::MatchWidthOrHeight, 0.0f, 2.0f},
        {{1600, 600}, CanvasScaler::ScaleMode::ScaleWithScreenSize, Mode::MatchWidthOrHeight, 0.0f, 2.0f},
        {{1600, 600}, CanvasScaler::ScaleMode::ScaleWithScreenSize, Mode::MatchWidthOrHeight, 1.0f, 1.0f},
        {{1600, 600},
         CanvasScaler::ScaleMode::ScaleWithScreenSize,
         Mode::MatchWidthOrHeight,
         0.5f,
         std::sqrt(2.0f)},
        {{1600, 600}, CanvasScaler::ScaleMode::ScaleWithScreenSize, Mode::Expand, 0.0f, 1.0f},
        {{1600, 600}, CanvasScaler::ScaleMode::ScaleWithScreenSize, Mode::Shrink, 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no scale is carried over from the case before.
        World world;
        Screen::setResolution(int(c.screen.x), int(c.screen.y), 96.0f);
        Canvas& canvas = world.canvas();
        auto& scaler = canvas.gameObject().addComponent<CanvasScaler>();
        // Counts only for ConstantPixelSize; the other cases would fail if this 1.5 got into their
        // scale.
        scaler.scaleFactor = 1.5f;
        scaler.uiScaleMode = c.scaleMode;
        scaler.referenceResolution = {800, 600};
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.matchWidthOrHeight;
        world.frame();
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
        Rect area = canvas.getComponent<RectTransform>()->rect();
        // Canvas units times scale must give the pixels back: at scale 2 a 1600 x 600 screen is a
        // canvas of 800 x 300.
        EXPECT_NEAR(area.width * c.scale, c.screen.x, 1e-2f) << "the canvas covers the screen";
        EXPECT_NEAR(area.height * c.scale, c.screen.y, 1e-2f);
    }
}

TEST(RectTransformUtility, ScreenToLocalAtACanvasScale) {
    World world;
    Screen::setResolution(1600, 1200, 96.0f);
    Canvas& canvas = world.canvas();
    auto& scaler = canvas.gameObject().addComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {800, 600};
    // At a scale of 2 the offset (100, 50) is 200 and 100 pixels from the centre (800, 600), and
    // the button covers x 900..1100, y 600..800.
    Image& button = world.image(canvas, "button", {100, 50}, {100, 100}); // centre (1000, 700) on screen
    world.frame();

    struct Case {
        Vector2 screen;
        Vector2 local;
        bool inside;
    } cases[] = {
        {{1000, 700}, {0, 0}, true},    {{1020, 710}, {10, 5}, true},
        {{900, 600}, {-50, -50}, true}, // the lower left corner counts
        {{1100, 800}, {50, 50}, false}, // the upper right does not
        {{0, 0}, {-500, -350}, false},
    };
    const RectTransform& rect = *button.rectTransform();
    for (const Case& c : cases) {
        Vector2 local;
        // Succeeds for points outside the rectangle too: (0, 0) gives (-500, -350). Being inside
        // is a separate question, asked below. The null camera goes with the overlay canvas.
        ASSERT_TRUE(RectTransformUtility::screenPointToLocalPointInRectangle(rect, c.screen, nullptr, local));
        expectNear(local, c.local, "local");
        EXPECT_EQ(RectTransformUtility::rectangleContainsScreenPoint(rect, c.screen), c.inside);
        Vector3 world3;
        ASSERT_TRUE(
            RectTransformUtility::screenPointToWorldPointInRectangle(rect, c.screen, nullptr, world3));
        expectNear(world3, Vector3(c.screen, 0), "an overlay's world is the screen");
    }
}

TEST(RectTransformUtility, ACameraCanvasFacesItsCamera) {
    World world;
    Screen::setResolution(1600, 1200, 96.0f);
    auto& camera = world.runtime.createObject("camera").addComponent<Camera>();
    camera.transform().setPosition({1, 2, 3});
    Canvas& canvas = world.canvas();
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 10.0f;
    auto& scaler = canvas.gameObject().addComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {800, 600};
    Image& button = world.image(canvas, "button", {100, 0}, {40, 40}); // 200 pixels right of the centre
    button.gameObject().addComponent<uitest::PressProbe>();
    world.frame();

    // At distance 10 the view is 2 * 10 * tan(30°) high, about 11.55, and the canvas fits 600
    // units into it, so a unit is about 0.0192.
    float unit = 2.0f * 10.0f * std::tan(glm::radians(30.0f)) / 600.0f; // world units per canvas unit
    // The camera at z = 3 looks along +z, so the canvas lies at z = 13.
    expectNear(canvas.transform().position(), {1, 2, 13}, "planeDistance ahead of the camera");
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::screenPointToLocalPointInRectangle(*button.rectTransform(), {1010, 600},
                                                                         &camera, local));
    // The button's centre is at pixel 1000; 10 pixels further right are 5 canvas units at a scale
    // of 2.
    expectNear(local, {5, 0}, "through the camera", 1e-2f);
    Vector3 point;
    ASSERT_TRUE(RectTransformUtility::screenPointToWorldPointInRectangle(*button.rectTransform(), {1000, 600},
                                                                         &camera, point));
    expectNear(point, {1 + 100 * unit, 2, 13}, "on the canvas plane", 1e-4f);
    Rect onScreen = RectTransformUtility::screenRectangle(*button.rectTransform(), &camera);
    // The 40 units are 80 pixels around (1000, 600), so the corner is 40 pixels to the left of and
    // below the centre.
    expectNear(onScreen.position(), {960, 560}, "its lower-left corner on the screen", 1e-2f);
    expectNear(onScreen.size(), {80, 80}, "40 canvas units at twice the reference resolution", 1e-2f);

    Journal journal;
    // A tap at that pixel must find the button through the camera, not only the conversions above.
    world.tap(0, {1000, 600});
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"button:down"}));
    EXPECT_EQ(world.events().raycast({1000, 600}).canvas->eventCamera(), &camera);
}

TEST(LayoutGroups, ChildrenInAColumnByPaddingSpacingAndAlignment) {
    struct Case {
        TextAnchor alignment;
        Vector2 first, second; // top-left corners on the screen
    } cases[] = {
        // Panel x 490..790, y 160..560; padding left 10, right 10, top 20; spacing 5.
        {TextAnchor::UpperLeft, {500, 540}, {500, 485}},
        {TextAnchor::MiddleCenter, {590, 392.5f}, {540, 337.5f}},
        {TextAnchor::LowerRight, {680, 245}, {580, 190}},
    };
    for (const Case& c : cases) {
        World world;
        Canvas& canvas = world.canvas();
        RectTransform& panel = world.rect(canvas, "panel", {0, 0}, {300, 400});
        auto& column = panel.gameObject().addComponent<VerticalLayoutGroup>();
        column.padding = {10, 10, 20, 0};
        column.spacing = 5;
        column.childAlignment = c.alignment;
        // With control and forced expansion off, the group only places the children, and the sizes
        // given to them below survive.
        column.childControlWidth = column.childControlHeight = false;
        column.childForceExpandWidth = column.childForceExpandHeight = false;
        RectTransform& first = world.rect(panel, "first", {0, 0}, {100, 50});
        // Much higher than the others, so counting it, or even one more spacing for it, would move
        // the second child visibly.
        world.rect(panel, "hidden", {0, 0}, {100, 500}).gameObject().setActive(false);
        RectTransform& second = world.rect(panel, "second", {0, 0}, {200, 30});
        world.frame();
        expectNear(topLeft(first), c.first, "first");
        expectNear(topLeft(second), c.second, "second");
        EXPECT_EQ(first.sizeDelta(), Vector2(100, 50)) << "uncontrolled children keep their size";
    }
}

TEST(LayoutGroups, ForceExpandSharesARowAndNewChildrenJoinAtTheEnd) {
    World world;
    Canvas& canvas = world.canvas();
    RectTransform& panel = world.rect(canvas, "panel", {0, 0}, {300, 100}); // x 490..790, y 310..410
    auto& row = panel.gameObject().addComponent<HorizontalLayoutGroup>();
    row.spacing = 10;
    row.childControlHeight = false;
    row.childForceExpandHeight = false;
    // The 20 wide children are widened: (300 - 10) / 2 = 145 each, so b starts at 490 + 145 + 10 =
    // 645. Heights are left alone, and the tops line up at 410.
    RectTransform& a = world.rect(panel, "a", {0, 0}, {20, 20});
    RectTransform& b = world.rect(panel, "b", {0, 0}, {20, 40});
    world.frame();
    expectNear(topLeft(a), {490, 410}, "a");
    expectNear(topLeft(b), {645, 410}, "b");
    EXPECT_FLOAT_EQ(a.rect().width, 145.0f);
    EXPECT_FLOAT_EQ(b.rect().height, 40.0f);

    // Added after the first layout: the next frame has to share the row out again, now with two
    // gaps, at 280 / 3 or about 93.33 each. The children already placed shrink to make room.
    RectTransform& c = world.rect(panel, "c", {0, 0}, {20, 60});
    world.frame();
    float width = (300.0f - 20.0f) / 3.0f;
    expectNear(topLeft(c), {490 + 2 * (width + 10), 410}, "c");
    EXPECT_FLOAT_EQ(a.rect().width, width);
}
