/*
 * Checks that interface controls and tweens reach the components they are tied to: controls in a
 * scene file call methods by name, and tweens write to the component they were started on. The
 * first test loads its scene from the test data folder; the second builds its image in code and
 * moves time on in frames of 1/60 second.
 */
#include "UiWorld.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace {

class Counter : public Component {
public:
    int total = 0;
    float level = 0.0f;
    void add(int amount) { total += amount; }
    void setLevel(float value) { level = value; }
    static void reflect(Reflector<Counter>& r) {
        r.method("add", &Counter::add).method("setLevel", &Counter::setLevel);
    }
};

} // namespace

TEST(UiData, ControlsFromASceneCallNamedMethods) {
    World world;
    // The scene holds a Counter, so the type has to be registered before the load.
    TypeRegistry::add<Counter>("Counter");
    ASSERT_TRUE(world.runtime.loadSceneNow("Menu"));
    auto* counter = world.runtime.findObjectOfType<Counter>();
    auto* slider = world.runtime.findObjectOfType<Slider>();
    auto* title = world.runtime.findObjectOfType<RichText>();
    ASSERT_TRUE(counter && slider && title);
    EXPECT_FLOAT_EQ(title->fontSize, 22.5f);
    EXPECT_EQ(title->runs().size(), 2u);

    int heard = 0;
    world.runtime.findObjectOfType<Button>()->onClick.add([&] { ++heard; });
    world.frame();
    world.tap(0, {640, 360}); // the button, scaled to the screen from its reference resolution
    EXPECT_EQ(counter->total, 2) << "the data call, with its argument";
    EXPECT_EQ(heard, 1) << "then the code listener";

    slider->setValue(0.75f);
    EXPECT_FLOAT_EQ(counter->level, 0.75f) << "a dynamic call gets the value";
}

TEST(UiTweens, ShortcutsDriveTheirComponentAndDieByIt) {
    World world;
    Canvas& canvas = world.canvas();
    Image& image = world.image(canvas, "bar", {10, 20}, {100, 10});
    auto& group = image.gameObject().addComponent<CanvasGroup>();
    RectTransform& rect = *image.rectTransform();

    tween::fade(group, 0.0f, 1.0f).setEase(Ease::Linear);
    tween::fade(image, 0.5f, 1.0f).setEase(Ease::Linear);
    tween::fillAmount(image, 0.0f, 1.0f).setEase(Ease::Linear);
    tween::anchorPosX(rect, 110.0f, 1.0f).setEase(Ease::Linear);
    // 30 frames of 1/60 second are half of each one-second tween, and linear easing makes that
    // half the way: x goes from 10 to 60 on its way to 110, the image's alpha from 1 to 0.75.
    for (int i = 0; i < 30; ++i)
        world.frame();
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(image.color.a, 0.75f, 1e-4f);
    EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(rect.anchoredPosition().x, 60.0f, 1e-3f);
    rect.setAnchoredPosition({rect.anchoredPosition().x, 99.0f});
    world.frame();
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 99.0f) << "y is not the tween's";

    EXPECT_EQ(Tween::kill(&group), 1);
    // Ends the x tween, which would otherwise go on towards 110 while anchorPos sets (0, 0).
    EXPECT_EQ(Tween::kill(&rect), 1);
    tween::anchorPos(rect, {0, 0}, 0.0f);
    // These bring the total to 71 frames, past the one second the fill needs; the group was
    // stopped after 31.
    for (int i = 0; i < 40; ++i)
        world.frame();
    EXPECT_NEAR(group.alpha, 1.0f - 31.0f / 60.0f, 1e-4f) << "killed where it was";
    EXPECT_NEAR(image.fillAmount(), 0.0f, 1e-4f) << "the others ran to their end";
    EXPECT_EQ(rect.anchoredPosition(), Vector2(0, 0));
}
