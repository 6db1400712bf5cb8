/*
 * Drives toggles, sliders, dropdowns, input fields and buttons through simulated input and direct
 * calls, then checks the value held, what the listeners heard and what is shown. A World supplies
 * the canvas, the input and the frames, and the widgets are put together by hand on top of it.
 * Canvas units equal screen pixels here and the canvas centre lies at (640, 360), which is where
 * the tap coordinates come from. Within a test the steps share one control and build on each
 * other, so their order is part of what is expected.
 */
#include "UiWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <functional>
#include <gtest/gtest.h>

using namespace uitest;

namespace {

// One thing done to a control, the value it then holds and what its listeners heard.
template <class V> struct Step {
    const char* name;
    // The lambdas capture the test's locals by reference, so a step must not outlive the test body
    // that made it.
    std::function<void()> act;
    V value;
    // Only what this step itself causes, in order; an empty list asserts that the listeners stay
    // silent.
    std::vector<V> heard;
};

// Runs the steps in order against one control, with no reset in between, so a step starts from the
// value the one before it left. The expectations are non-fatal: after a failure the later steps
// still run and may fail as a consequence, so read the first reported name. Callers spell out V
// because a lambda cannot be deduced as a std::function.
template <class V>
void play(const std::vector<Step<V>>& steps, const std::function<V()>& value, std::vector<V>& heard,
          const std::function<void(const Step<V>&)>& alsoCheck = {}) {
    for (const Step<V>& s : steps) {
        s.act();
        EXPECT_EQ(value(), s.value) << s.name;
        // Exchanging with an empty list hands over what was heard and clears it at once, so a
        // notification is charged to the step that caused it and never to the next one.
        EXPECT_EQ(std::exchange(heard, {}), s.heard) << s.name;
        if (alsoCheck) alsoCheck(s);
    }
}

} // namespace

TEST(Toggle, CodeNotifiesOnAChangeAndClicksFlipIt) {
    World world;
    Canvas& canvas = world.canvas();
    Image& box = world.image(canvas, "box", {0, 0}, {100, 100});
    Image& check = world.image(box, "check", {0, 0}, {50, 50});
    auto& toggle = box.gameObject().addComponent<Toggle>();
    toggle.graphic = &check;
    std::vector<bool> heard;
    toggle.onValueChanged.add([&](bool on) { heard.push_back(on); });

    // The toggle starts on, so setting true first is no change and must be silent. The quiet step
    // puts it back on without a notification, and the tap after it therefore turns it off.
    std::vector<Step<bool>> steps = {
        {"same value", [&] { toggle.setIsOn(true); }, true, {}},
        {"a change", [&] { toggle.setIsOn(false); }, false, {false}},
        {"quietly", [&] { toggle.setIsOnWithoutNotify(true); }, true, {}},
        {"a tap on the check mark",
         [&] {
             // The check mark covers x 615..665, y 335..385, so this point is on the child image;
             // the press still has to reach the toggle on its parent.
             world.tap(0, {650, 370});
         },
         false,
         {false}},
        {"a tap on the box",
         [&] {
             // Inside the box (x 590..690, y 310..410) but outside the check mark, so the box
             // itself is hit.
             world.tap(0, {600, 320});
         },
         true,
         {true}},
        {"not interactable",
         [&] {
             // Stays false for the next step too, which shows that setIsOn from code still changes
             // the value and notifies when the user may not.
             toggle.interactable = false;
             world.tap(0, {640, 360});
         },
         true,
         {}},
        {"while its object is hidden",
         [&] {
             box.gameObject().setActive(false);
             toggle.setIsOn(false);
         },
         false,
         {false}},
    };
    // The extra check ties the check mark to the value after every step, including the quiet
    // change and the one made while the object is inactive.
    play<bool>(
        steps, [&] { return toggle.isOn(); }, heard,
        [&](const Step<bool>& s) { EXPECT_EQ(check.enabled(), s.value) << s.name; });
}

TEST(Slider, ValuesAreClampedAndNotifiedOnceChanged) {
    World world;
    Canvas& canvas = world.canvas();
    RectTransform& track = world.rect(canvas, "track", {0, 0}, {200, 20});
    auto& slider = track.gameObject().addComponent<Slider>();
    RectTransform& fill = world.rect(track, "fill", {0, 0}, {0, 0});
    slider.fillRect = &fill;
    // The range is set before the listener is added, so anything these calls might report does not
    // end up in the first step's list.
    slider.setMinValue(0.0f);
    slider.setMaxValue(10.0f);
    std::vector<float> heard;
    slider.onValueChanged.add([&](float v) { heard.push_back(v); });

    // A notification follows the clamped and rounded result, not the argument: 12 becomes 10 and
    // is heard, then 50 also becomes 10 and is not. Turning whole numbers on rounds the quiet 7.25
    // to 7 at once, and 8.5 goes to the even 8. Lowering the maximum to 5 pulls 8 down to 5;
    // raising it to 20 leaves 5, as the earlier 8 is not remembered.
    std::vector<Step<float>> steps = {
        {"inside the range", [&] { slider.setValue(4.0f); }, 4.0f, {4.0f}},
        {"the same again", [&] { slider.setValue(4.0f); }, 4.0f, {}},
        {"above the range", [&] { slider.setValue(12.0f); }, 10.0f, {10.0f}},
        {"above again, already at the top", [&] { slider.setValue(50.0f); }, 10.0f, {}},
        {"below", [&] { slider.setValue(-1.0f); }, 0.0f, {0.0f}},
        {"quietly", [&] { slider.setValueWithoutNotify(7.25f); }, 7.25f, {}},
        {"whole numbers round", [&] { slider.setWholeNumbers(true); }, 7.0f, {7.0f}},
        {"halves round to even", [&] { slider.setValue(8.5f); }, 8.0f, {8.0f}},
        {"narrowing the range moves the value", [&] { slider.setMaxValue(5.0f); }, 5.0f, {5.0f}},
        {"widening it does not", [&] { slider.setMaxValue(20.0f); }, 5.0f, {}},
    };
    play<float>(
        steps, [&] { return slider.value(); }, heard);
    // The last step left the value 5 in the range 0..20, and 5 / 20 = 0.25. The fill's right
    // anchor carries the same fraction.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.25f) << "the fill shows the value";
    // Minimum and maximum are now both 20, so (value - min) / (max - min) would be 0 / 0; the
    // result has to be a plain 0.
    slider.setMinValue(20.0f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f) << "an empty range";
}

TEST(Slider, PressingAndDraggingSetTheValueFromTheFirstPixel) {
    World world;
    Canvas& canvas = world.canvas();
    Image& track = world.image(canvas, "track", {0, 0}, {200, 20}); // x 540..740
    auto& slider = track.gameObject().addComponent<Slider>();
    RectTransform& area = world.rect(track, "handle area", {0, 0}, {0, 0});
    // Anchors at opposite corners with a zero size make the handle area exactly as wide as the
    // track, so 200 pixels stand for the whole range.
    area.setAnchorMin({0, 0});
    area.setAnchorMax({1, 1});
    RectTransform& handle = world.rect(area, "handle", {0, 0}, {10, 0});
    slider.handleRect = &handle;
    std::vector<float> heard;
    slider.onValueChanged.add([&](float v) { heard.push_back(v); });

    // The press alone sets (590 - 540) / 200 = 0.25. The two-pixel move already counts, 52 / 200 =
    // 0.26, so no drag threshold holds it back. 800 lies past the track's end at 740 and clamps to
    // 1. No range is set, so the values are those of 0..1.
    world.swipe(0, {590, 360}, {{592, 360}, {800, 360}});
    std::vector<float> expected{0.25f, 0.26f, 1.0f};
    // Fatal on purpose: the loop below indexes heard by the expected size. Three entries also mean
    // that the release adds no notification.
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(heard[i], expected[i], 1e-5f);
    EXPECT_FLOAT_EQ(handle.anchorMin().x, 1.0f);
}

TEST(Dropdown, ChoosingFromTheListAndFromCode) {
    World world;
    Canvas& canvas = world.canvas();
    Image& box = world.image(canvas, "box", {0, 0}, {200, 40}); // x 540..740, y 340..380
    auto& caption = world.rect(box, "caption", {0, 0}, {200, 40}).gameObject().addComponent<Text>();
    auto& dropdown = box.gameObject().addComponent<Dropdown>();
    dropdown.options = {{"English"}, {"Español"}, {"Português"}};
    dropdown.captionText = &caption;
    // The options and the caption were assigned directly, so the caption is brought up to date by
    // this call; it then shows option 0.
    dropdown.refreshShownValue();
    std::vector<int> heard;
    dropdown.onValueChanged.add([&](int v) { heard.push_back(v); });
    EXPECT_EQ(caption.text, "English");

    world.tap(0, {640, 360});
    EXPECT_TRUE(dropdown.isExpanded());
    world.tap(0, {640, 240}); // the third item: 40 high each, from the box's bottom edge down
    EXPECT_FALSE(dropdown.isExpanded());
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(caption.text, "Português");

    world.tap(0, {640, 360});
    world.tap(0, {100, 600}); // elsewhere: the list closes, nothing is chosen
    EXPECT_FALSE(dropdown.isExpanded());
    // Closing is visible at once in isExpanded, but the hit test for the list's objects is made
    // only after a frame has run.
    world.frame();
    EXPECT_EQ(world.hitAt({640, 300}), "none") << "the list's objects are gone";

    // None of these four calls may be heard. 2 is already chosen, 7 clamps to the last index, 2,
    // and so changes nothing, 0 is set quietly, and -3 clamps to 0, which is by then the value.
    // The single 2 in the list is from the tap.
    dropdown.setValue(2);
    dropdown.setValue(7);
    dropdown.setValueWithoutNotify(0);
    dropdown.setValue(-3);
    EXPECT_EQ(heard, (std::vector<int>{2}));
    EXPECT_EQ(dropdown.value(), 0);
    dropdown.setValue(1);
    EXPECT_EQ(heard, (std::vector<int>{2, 1}));
    EXPECT_EQ(caption.text, "Español");
}

// The opened list reads as the caption does: each row is the box's colour (opaque) with a label in
// the caption's colour, size, alignment and padding; the chosen row and the row under the pointer
// lean toward the text colour, the hovered one more.
TEST(Dropdown, TheRowsTakeTheBoxsColourAndTheCaptionsLook) {
    World world;
    Canvas& canvas = world.canvas();
    Image& box = world.image(canvas, "box", {0, 0}, {200, 40});
    // An alpha below 1 on purpose: the rows must come out with alpha 1 and not copy the 0.8.
    box.color = {0.2f, 0.1f, 0.0f, 0.8f};
    RectTransform& captionRect = world.rect(box, "caption", {0, 0}, {0, 0});
    captionRect.setAnchorMin(Vector2(0.0f));
    captionRect.setAnchorMax(Vector2(1.0f));
    // With the anchors stretched over the box, a negative size is the padding: the caption is 24
    // narrower and 4 lower than the box. The labels must repeat these same numbers in their rows.
    captionRect.setSizeDelta({-24.0f, -4.0f});
    auto& caption = captionRect.gameObject().addComponent<Text>();
    caption.color = {1.0f, 1.0f, 1.0f, 1.0f};
    caption.fontSize = 22;
    caption.alignment = TextAnchor::MiddleRight;
    auto& dropdown = box.gameObject().addComponent<Dropdown>();
    dropdown.options = {{"Uno"}, {"Dos"}, {"Tres"}};
    dropdown.captionText = &caption;
    // Chosen before show, so the list opens with row 1 marked. Row 2 gets the pointer below, which
    // keeps the two highlights on different rows.
    dropdown.setValue(1);
    dropdown.show();
    GameObject* list = world.runtime.find("Dropdown List");
    ASSERT_TRUE(list);
    PointerEventData pointer;
    // Calls the handler directly instead of moving a pointer; the list's children are the rows in
    // the order of the options.
    list->transform().children()[2]->gameObject().getComponent<Button>()->onPointerEnter(pointer);
    world.frame();

    // How far each row's colour has moved from the box's colour toward the caption's, where 0 is
    // the box and 1 the text.
    const struct {
        const char* row;
        float tint;
    } rows[] = {{"plain", 0.0f}, {"chosen", 0.15f}, {"under the pointer", 0.3f}};
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject& row = list->transform().children()[i]->gameObject();
        Color colour = row.getComponent<Image>()->color;
        // A linear blend per channel toward white. For the chosen row red is 0.2 + 0.8 * 0.15 =
        // 0.32 and green 0.1 + 0.9 * 0.15 = 0.235; under the pointer they are 0.44 and 0.37. The
        // box has no blue, so blue equals the tint.
        EXPECT_NEAR(colour.r, 0.2f + 0.8f * rows[i].tint, 1e-5f) << rows[i].row;
        EXPECT_NEAR(colour.g, 0.1f + 0.9f * rows[i].tint, 1e-5f) << rows[i].row;
        EXPECT_NEAR(colour.b, rows[i].tint, 1e-5f) << rows[i].row;
        EXPECT_EQ(colour.a, 1.0f) << rows[i].row;
        Transform& labelObject = *row.transform().children()[0];
        auto* label = labelObject.gameObject().getComponent<Text>();
        ASSERT_TRUE(label) << rows[i].row;
        EXPECT_EQ(label->color, caption.color) << rows[i].row;
        EXPECT_EQ(label->fontSize, 22) << rows[i].row;
        EXPECT_EQ(label->alignment, TextAnchor::MiddleRight) << rows[i].row;
        EXPECT_EQ(labelObject.gameObject().getComponent<RectTransform>()->sizeDelta(), Vector2(-24.0f, -4.0f))
            << rows[i].row;
    }
}

TEST(InputField, TypingEditingAndNotifications) {
    World world;
    Canvas& canvas = world.canvas();
    Image& back = world.image(canvas, "field", {0, 0}, {300, 40});
    auto& label = world.rect(back, "label", {0, 0}, {300, 40}).gameObject().addComponent<Text>();
    Image& hint = world.image(back, "hint", {0, 0}, {300, 40});
    hint.raycastTarget = false;
    auto& field = back.gameObject().addComponent<InputField>();
    field.textComponent = &label;
    field.placeholder = &hint;
    field.characterLimit = 5;
    std::vector<std::string> changed, ended;
    field.onValueChanged.add([&](const std::string& t) { changed.push_back(t); });
    field.onEndEdit.add([&](const std::string& t) { ended.push_back(t); });

    // Seven characters are cut to five. In UTF-8 those five take seven bytes, so a limit counted
    // in bytes would give a shorter text.
    field.setText("ñandúes");
    EXPECT_EQ(field.text(), "ñandú") << "the limit counts characters";
    // Cut to the limit this is the text already held, so nothing is heard; the quiet clearing is
    // not heard either but must still bring the hint back.
    field.setText("ñandú!");
    field.setTextWithoutNotify("");
    EXPECT_EQ(changed, (std::vector<std::string>{"ñandú"}));
    EXPECT_TRUE(hint.enabled());

    world.tap(0, {640, 360});
    EXPECT_TRUE(field.isFocused());
    auto& input = world.runtime.system<InputSystem>();
    EXPECT_TRUE(input.textInputRequested()) << "an edited field asks for typed text";
    world.press("q"); // a key alone is no text
    world.type("Q");
    world.frame();
    world.type("u ");
    world.frame();
    world.press("backspace");
    world.frame();
    EXPECT_EQ(field.text(), "Qu");
    EXPECT_EQ(label.text, "Qu");
    EXPECT_FALSE(hint.enabled());
    world.press("return");
    world.frame();
    EXPECT_FALSE(field.isFocused());
    // The request for typed text is checked one frame after the focus has gone.
    world.frame();
    EXPECT_FALSE(input.textInputRequested()) << "an ended edit lets the text input go";
    world.type("zz");
    world.frame();
    EXPECT_EQ(field.text(), "Qu") << "text typed after the edit ended goes nowhere";

    world.tap(0, {640, 360});
    world.tap(0, {100, 100}); // a press elsewhere ends the edit too
    world.tap(0, {640, 360});
    // The field holds "Qu", so there is room for three more characters and "ñan" is taken. The
    // text and the escape arrive before the same frame: the text has to be applied before the edit
    // ends, and escape keeps it instead of restoring the old value.
    world.type("ñandú y más"); // past the limit of 5
    world.press("escape");
    world.frame();
    EXPECT_FALSE(field.isFocused()) << "escape ends the edit";
    EXPECT_EQ(field.text(), "Quñan");
    // Ending an edit is reported even if it changed nothing, as with the second "Qu".
    EXPECT_EQ(ended, (std::vector<std::string>{"Qu", "Qu", "Quñan"}));
    // Skips the "ñandú" heard from setText. Each frame's typing is one notification, so the five
    // characters accepted or refused at the end give a single "Quñan".
    EXPECT_EQ(std::vector<std::string>(changed.begin() + 1, changed.end()),
              (std::vector<std::string>{"Q", "Qu ", "Qu", "Quñan"}));
}

// An input method's composition shows after the field's text in the placeholder's colour, and
// is never the field's value: only what the method commits (typed text) is.
TEST(InputField, ACompositionShowsAtTheCaretApartFromTheValue) {
    World world;
    Canvas& canvas = world.canvas();
    Image& back = world.image(canvas, "field", {0, 0}, {300, 40});
    auto& label = world.rect(back, "label", {0, 0}, {300, 40}).gameObject().addComponent<Text>();
    label.color = Color::black();
    Image& hint = world.image(back, "hint", {0, 0}, {300, 40});
    hint.raycastTarget = false;
    hint.color = {0.5f, 0.5f, 0.5f, 1.0f};
    auto& field = back.gameObject().addComponent<InputField>();
    field.textComponent = &label;
    field.placeholder = &hint;
    field.characterLimit = 4;
    std::vector<std::string> changed;
    field.onValueChanged.add([&](const std::string& t) { changed.push_back(t); });
    world.tap(0, {640, 360});
    ASSERT_TRUE(field.isFocused());
    EXPECT_EQ(world.runtime.system<InputSystem>().textInputArea(), (TextInputArea{{490, 340}, {300, 40}}))
        << "the field tells where it lies on the screen";

    // The expected runs: the value in the label's black, the composition in the hint's grey, both
    // at the size of 14 the label has without being told.
    auto text = [](const char* t) { return TextRun{t, 14.0f, Color::black()}; };
    auto composed = [](const char* t) { return TextRun{t, 14.0f, {0.5f, 0.5f, 0.5f, 1.0f}}; };
    const struct Step {
        const char* what;
        std::function<void()> act;
        std::string value;
        std::vector<TextRun> shown;
        // False in every step, even while the value is still empty: a composition alone is enough
        // to hide the placeholder.
        bool hint;
        std::vector<std::string> heard;
    } steps[] = {
        {"a composition starts in the empty field",
         [&] { world.compose("に"); },
         "",
         {composed("に")},
         false,
         {}},
        {"it grows", [&] { world.compose("にほん"); }, "", {composed("にほん")}, false, {}},
        {"the commit is typed text", [&] { world.type("日本"); }, "日本", {text("日本")}, false, {"日本"}},
        {"the next one follows the text, at the caret",
         [&] { world.compose("ご"); },
         "日本",
         {text("日本"), composed("ご")},
         false,
         {}},
        {"an empty composition ends it", [&] { world.compose(""); }, "日本", {text("日本")}, false, {}},
        {"it shows whole past the character limit",
         [&] { world.compose("ごはんです"); },
         "日本",
         {text("日本"), composed("ごはんです")},
         false,
         {}},
        {"a commit cut at the limit",
         [&] { world.type("ごはんです"); },
         "日本ごは",
         {text("日本ごは")},
         false,
         {"日本ごは"}},
    };
    // Input is given first and a frame run before the checks. With a limit of 4 and "日本" held, the
    // five composed characters are shown whole, but their commit keeps only two, "ごは".
    for (const Step& step : steps) {
        step.act();
        world.frame();
        EXPECT_EQ(field.text(), step.value) << step.what;
        EXPECT_EQ(label.runs(), step.shown) << step.what;
        EXPECT_EQ(hint.enabled(), step.hint) << step.what;
        EXPECT_EQ(std::exchange(changed, {}), step.heard) << step.what;
    }
}

// However the edit ends, the uncommitted composition goes with it and the value stays.
TEST(InputField, EndingTheEditDropsTheComposition) {
    World world;
    Canvas& canvas = world.canvas();
    Image& back = world.image(canvas, "field", {0, 0}, {300, 40});
    auto& label = world.rect(back, "label", {0, 0}, {300, 40}).gameObject().addComponent<Text>();
    label.color = {0.2f, 0.4f, 0.6f, 0.8f};
    auto& field = back.gameObject().addComponent<InputField>();
    field.textComponent = &label;
    field.setTextWithoutNotify("ab");
    std::vector<std::string> ended;
    field.onEndEdit.add([&](const std::string& t) { ended.push_back(t); });

    // Ways to end an edit. The keys are released again after a frame, and the field is turned back
    // on, so the next case can start from a normal state.
    const struct Case {
        const char* how;
        std::function<void()> end;
    } cases[] = {
        {"return", [&] { world.press("return"), world.frame(), world.release("return"); }},
        {"escape", [&] { world.press("escape"), world.frame(), world.release("escape"); }},
        {"a press elsewhere",
         [&] {
             world.tap(0, {100, 100});
         }},
        {"the field turned off", [&] { field.setEnabled(false), world.frame(), field.setEnabled(true); }},
    };
    for (const Case& c : cases) {
        world.tap(0, {640, 360});
        ASSERT_TRUE(field.isFocused()) << c.how;
        world.compose("ñu");
        world.frame();
        // 0.8 alpha becomes 0.4 with the colour unchanged. Fatal, because the case proves nothing
        // unless the composition was on show first.
        ASSERT_EQ(label.runs(),
                  (std::vector<TextRun>{{"ab", 14.0f, label.color}, {"ñu", 14.0f, {0.2f, 0.4f, 0.6f, 0.4f}}}))
            << "without a placeholder, the label's colour at half its alpha";
        c.end();
        world.frame();
        EXPECT_FALSE(field.isFocused()) << c.how;
        EXPECT_EQ(label.runs(), (std::vector<TextRun>{{"ab", 14.0f, label.color}})) << c.how;
        // One notification per ended edit, carrying the committed "ab" without the "ñu".
        EXPECT_EQ(std::exchange(ended, {}), (std::vector<std::string>{"ab"})) << c.how;
        // The composition is emptied only after the checks, so ending the edit must by itself take
        // "ñu" off the label. Clearing it here keeps it out of the next case.
        world.compose("");
        world.frame();
    }
}

TEST(Button, ClicksOnlyWhileInteractable) {
    World world;
    Canvas& canvas = world.canvas();
    Image& image = world.image(canvas, "button", {0, 0}, {100, 100});
    auto& button = image.gameObject().addComponent<Button>();
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });
    auto& group = image.gameObject().addComponent<CanvasGroup>();

    // The one tap that counts. The next is blocked by the group on the same object, the last by
    // the button's own flag.
    world.tap(0, {640, 360});
    group.interactable = false;
    world.tap(0, {640, 360});
    // Restored first, so that the third tap tests the button's flag alone.
    group.interactable = true;
    button.interactable = false;
    world.tap(0, {640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Disabled);
}
