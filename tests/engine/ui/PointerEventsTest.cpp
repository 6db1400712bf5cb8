/*
 * Checks the order and content of pointer events by playing scripted fingers and a mouse against
 * two squares. Input queued on the world takes effect only when a frame runs, so the tests
 * alternate the two; swipe and tap run their own frames. Probes on the squares write to the
 * journal, and taking the journal empties it, so a second comparison in one test sees only what
 * came after the first.
 */
#include "UiWorld.h"

#include "engine/ui/Button.h"

#include <gtest/gtest.h>

using namespace uitest;
using Lines = std::vector<std::string>;

namespace {

// A panel with a probed square in the middle of the screen and a probed square beside it.
struct Board {
    // Declared first because the members below are built from it, and so destroyed last: the
    // journal is gone by then, and events sent while the world comes down are not noted.
    World world;
    Journal journal;
    Canvas& canvas = world.canvas();
    Image& panel = world.image(canvas, "panel", {0, 0}, {1280, 720});
    Image& pad = world.image(canvas, "pad", {0, 0}, {200, 200});       // x 540..740
    Image& other = world.image(canvas, "other", {300, 0}, {200, 200}); // x 840..1040

    int clicks = 0; // on the other square, once it is a button

    Board() {
        probe(pad.gameObject());
        probe(other.gameObject());
    }
    // The button joins the probe on the same object, so a click is both counted and journalled.
    // The callback keeps this board's address, so the board must stay where it is.
    void makeOtherAButton() {
        other.gameObject().addComponent<Button>().onClick.add([this] { ++clicks; });
    }
};

} // namespace

TEST(PointerEvents, TapAndSwipeSequences) {
    struct Case {
        const char* name;
        Vector2 from;
        // One frame for each point; left empty, the swipe is a tap. The lift repeats the last
        // point and so adds no movement.
        std::vector<Vector2> through;
        // From (640, 360) to (645, 365) is about 7 pixels and stays a plain click, while the 20
        // pixels to (660, 360) start a drag. That one move gives both beginDrag and drag, so two
        // points give two drags.
        Lines expected;
    } cases[] = {
        {"a tap clicks", {640, 360}, {}, {"pad:enter", "pad:down", "pad:up", "pad:click", "pad:exit"}},
        {"moving less than the threshold is no drag",
         {640, 360},
         {{645, 365}},
         {"pad:enter", "pad:down", "pad:up", "pad:click", "pad:exit"}},
        {"a drag inside still clicks",
         {640, 360},
         {{660, 360}, {680, 360}},
         {"pad:enter", "pad:down", "pad:beginDrag", "pad:drag", "pad:drag", "pad:up", "pad:click",
          "pad:endDrag", "pad:exit"}},
        {"dragging out: no click, drags and up stay with the pad",
         {640, 360},
         {{900, 360}, {950, 360}},
         {"pad:enter", "pad:down", "pad:exit", "other:enter", "pad:beginDrag", "pad:drag", "pad:drag",
          "pad:up", "pad:endDrag", "other:exit"}},
        {"a press outside gives the pad nothing", {100, 100}, {{640, 360}}, {"pad:enter", "pad:exit"}},
    };
    for (const Case& c : cases) {
        Board board;
        board.world.swipe(0, c.from, c.through);
        EXPECT_EQ(board.journal.take(), c.expected) << c.name;
    }
}

TEST(PointerEvents, EventsBubbleToTheFirstParentThatHandlesThem) {
    Board board;
    // Children without handlers of their own: the press goes up to the pad; a press stops
    // at the handler of presses on the way, whose parent still gets the drag and no click.
    Image& label = board.world.image(board.pad, "label", {0, 0}, {50, 50});
    // Offset (60, 60) from the pad's centre at (640, 360), the knob covers x 675..725 and y
    // 395..445, clear of the label at x 615..665.
    Image& knob = board.world.image(board.pad, "knob", {60, 60}, {50, 50});
    knob.gameObject().addComponent<PressProbe>();
    (void)label;
    board.world.tap(0, {640, 360});
    EXPECT_EQ(board.journal.take(), (Lines{"pad:enter", "pad:down", "pad:up", "pad:click", "pad:exit"}));

    // The finger ends at (720, 420), still on the knob, so leaving the pressed object is not what
    // cancels the click. The pad gets no up, since the press was never its own.
    board.world.swipe(0, {700, 420}, {{720, 420}});
    EXPECT_EQ(board.journal.take(),
              (Lines{"pad:enter", "knob:down", "pad:beginDrag", "pad:drag", "pad:endDrag", "pad:exit"}))
        << "the drag took the press away from the knob, so there is no click";
}

TEST(PointerEvents, TwoFingersAtOnce) {
    Board board;
    World& world = board.world;
    board.makeOtherAButton();

    world.touch(0, TouchPhase::Began, {640, 360});
    world.frame();
    world.touch(0, TouchPhase::Moved, {670, 360});
    world.touch(1, TouchPhase::Began, {900, 360});
    world.frame();
    world.touch(0, TouchPhase::Moved, {700, 360});
    world.touch(1, TouchPhase::Ended, {900, 360});
    world.frame();
    // Finger 0 has dragged 60 pixels but lifts at x 700, inside the pad's 540..740, so it still
    // clicks.
    world.touch(0, TouchPhase::Ended, {700, 360});
    world.frame();

    EXPECT_EQ(board.clicks, 1);
    EXPECT_EQ(board.journal.take(),
              (Lines{"pad:enter", "pad:down", "pad:beginDrag", "pad:drag", "other:enter#1", "other:down#1",
                     "pad:drag", "other:up#1", "other:click#1", "other:exit#1", "pad:up", "pad:click",
                     "pad:endDrag", "pad:exit"}));
    EXPECT_EQ(world.events().pointer(0), nullptr) << "lifted fingers are forgotten";
}

TEST(PointerEvents, AFingerLiftedAndAnotherLandedOnItsIdInOneFrameAreARelease_ThenAPress) {
    Board board;
    World& world = board.world;
    board.makeOtherAButton();

    world.touch(0, TouchPhase::Began, {640, 360});
    world.frame();
    world.touch(0, TouchPhase::Ended, {640, 360});
    // No frame runs between the lift and this landing, so both carry the same time and only their
    // order in the queue tells the release from the new press.
    world.touch(0, TouchPhase::Began, {900, 360});
    world.frame();
    world.touch(0, TouchPhase::Ended, {900, 360});
    world.frame();

    EXPECT_EQ(board.clicks, 1);
    EXPECT_EQ(board.journal.take(),
              (Lines{"pad:enter", "pad:down", "pad:up", "pad:click", "pad:exit", "other:enter", "other:down",
                     "other:up", "other:click", "other:exit"}));
}

TEST(PointerEvents, PointerDataFollowsTheFingerAndTheUsedMarkLastsAFrame) {
    Board board;
    World& world = board.world;
    auto& trigger = *board.pad.getComponent<EventTrigger>();
    // Drops the probe's journalling entries, so that only the listeners below run.
    trigger.triggers.clear();
    std::vector<PointerEventData> seen;
    std::vector<bool> usedOnArrival;
    auto listen = [&](EventTriggerType type, bool use) {
        EventTrigger::Entry entry;
        entry.eventID = type;
        // The flag is captured by value because it is a parameter of listen and ends with that
        // call, long before the event arrives.
        entry.callback.add([&seen, &usedOnArrival, use](PointerEventData& e) {
            // Read before this listener's own use(), so it records what an earlier listener left.
            usedOnArrival.push_back(e.used());
            seen.push_back(e);
            if (use) e.use();
        });
        trigger.triggers.push_back(entry);
    };
    listen(EventTriggerType::PointerDown, true);
    listen(EventTriggerType::PointerDown, false);
    listen(EventTriggerType::Drag, false);
    world.swipe(3, {640, 360}, {{655, 350}, {670, 340}});

    // Two listeners on one down and one listener on two drags make four; the assertion stops the
    // test before seen[3] could be read out of range.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(usedOnArrival, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(seen[0].pointerId, 3);
    EXPECT_EQ(seen[0].position, Vector2(640, 360));
    EXPECT_EQ(seen[3].position, Vector2(670, 340));
    // Measured from the previous frame's point, (670 - 655, 340 - 350); from the press it would be
    // (30, -20).
    EXPECT_EQ(seen[3].delta, Vector2(15, -10));
    EXPECT_EQ(seen[3].pressPosition, Vector2(640, 360));
    EXPECT_EQ(seen[3].pressEventCamera(), nullptr) << "an overlay canvas has no camera";
}

TEST(PointerEvents, TheMouseIsAPointerWhenNoFingerIsDown) {
    Board board;
    World& world = board.world;
    world.mouse({640, 360});
    world.frame();
    world.press("mouse 0");
    world.frame();
    // Moving with the button held crosses from pad to other and starts a drag, yet the pad keeps
    // the drag and the release.
    world.mouse({900, 360});
    world.frame();
    world.release("mouse 0");
    world.frame();
    EXPECT_EQ(board.journal.take(), (Lines{"pad:enter", "pad:down", "pad:exit", "other:enter",
                                           "pad:beginDrag", "pad:drag", "pad:up", "pad:endDrag"}))
        << "the mouse keeps hovering after its release";
    ASSERT_NE(world.events().pointer(PointerEventData::kMouseId), nullptr);
}

TEST(PointerEvents, HandlersOnInactiveObjectsOrDisabledComponentsAreSkipped) {
    Board board;
    board.pad.getComponent<EventTrigger>()->setEnabled(false);
    board.world.tap(0, {640, 360});
    EXPECT_TRUE(board.journal.take().empty());

    board.pad.getComponent<EventTrigger>()->setEnabled(true);
    auto& hide = board.pad.gameObject().addComponent<Button>();
    // Runs while the click is being delivered, before the exit that the lifted finger would
    // otherwise bring.
    hide.onClick.add([&] { board.pad.gameObject().setActive(false); });
    board.world.tap(0, {640, 360});
    EXPECT_EQ(board.journal.take(), (Lines{"pad:enter", "pad:down", "pad:up", "pad:click"}))
        << "the click hid the pad: it gets no exit";
}
