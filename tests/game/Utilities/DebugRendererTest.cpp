/*
 * Drives the on-screen debug overlay and checks the colour, the lifetime and the animations of its
 * lines. The fixture loads a scene, takes the overlay's singleton and counts the children of its
 * column, one for a line. Lines expire on game time, while their entrance and exit run on real
 * time, so the tests step frames of known length and change the time scale to tell the two clocks
 * apart.
 */
#include "tests/support/GameWorld.h"

#include "Utilities/DebugRenderer.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

using coretest::GameWorld;

namespace {

// The overlay as start-up makes it from the game's own templates.
struct Overlay : GameWorld {
    Overlay() : GameWorld("overlay", coretest::gameDataRoot("overlay"), true) {
        EXPECT_TRUE(runtime.loadSceneNow("Vacia"));
        overlay = PersistentUniqueSingleton<Vesk::DebugRenderer>::Instance();
        EXPECT_NE(overlay, nullptr);
        // The template must have a child called Columna. Lines are added below it, so its child
        // count is the number of lines still on screen, including those on their way out.
        column = &overlay->transform().find("Columna")->gameObject();
    }
    int lines() const { return column->transform().childCount(); }
    engine::RichText& text(int index) const {
        return *column->transform().getChild(index)->gameObject().getComponent<engine::RichText>();
    }
    // Runs frames of dt until game time reaches t.
    void until(float t, float dt = 0.05f) {
        // The small tolerance keeps accumulated rounding in the frame times from adding one frame
        // too many.
        while (engine::Time::time() < t - 1e-4f)
            runtime.frame(dt);
    }

    Vesk::DebugRenderer* overlay = nullptr;
    engine::GameObject* column = nullptr;
};

} // namespace

TEST(DebugRenderer, ColoursEachKindAndRefusesAnInvalidOne) {
    Overlay world;
    engine::LogCapture log;
    // A value outside the enumeration is reported as an exception and adds no line, which is why
    // the next Display finds the column empty.
    world.overlay->Display("x", engine::LogType(7));
    EXPECT_EQ(log.count(engine::LogType::Exception, "Invalid type"), 1);
    EXPECT_EQ(world.lines(), 0);

    struct Case {
        engine::LogType type;
        engine::Color color;
    };
    const Case cases[] = {
        {engine::LogType::Error, {1, 0, 0, 1}},
        {engine::LogType::Assert, {1, 0, 1, 1}},
        {engine::LogType::Warning, {1, 0.92156863f, 0.015686275f, 1}},
        {engine::LogType::Log, {0, 1, 0, 1}},
        {engine::LogType::Exception, {0, 1, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world.overlay->ColorByType(c.type), c.color) << int(c.type);
    world.overlay->Display("plain");
    ASSERT_EQ(world.lines(), 1);
    EXPECT_EQ(world.text(0).text, "plain");
    EXPECT_EQ(world.text(0).color.g, 1.0f);
}

TEST(DebugRenderer, EachLineLeavesTwiceItsDurationAfterItWasPut) {
    Overlay world;
    float start = engine::Time::time();
    world.overlay->Display("first");
    world.until(start + 1);
    world.overlay->Display("second");
    world.until(start + 0.5f);
    EXPECT_EQ(world.text(0).alpha(), 1.0f) << "faded in";

    struct Step {
        float at;
        int lines;
    };
    // Each leaves 16 s after it was put, then slides out for 0.3 s before it is gone.
    for (Step s : {Step{15.9f, 2}, Step{16.2f, 2}, Step{16.4f, 1}, Step{17.2f, 1}, Step{17.4f, 0}}) {
        // The first line expires at 16 s and is gone by 16.3 s: still counted at 16.2, gone at
        // 16.4. The second, put 1 s later, follows at 17.3 s.
        world.until(start + s.at);
        EXPECT_EQ(world.lines(), s.lines) << "at " << s.at;
    }
}

TEST(DebugRenderer, LinesStayWhileTheGameIsPausedAndMoveOnRealTime) {
    Overlay world;
    world.overlay->Display("paused");
    engine::Time::setTimeScale(0.0f);
    // 600 frames of 0.05 s are 30 s of real time, well past the 16 s a line lasts, yet none of it
    // counts while the scale is 0.
    for (int i = 0; i < 30 * 20; ++i)
        world.runtime.frame(0.05f);
    EXPECT_EQ(world.lines(), 1) << "game time stood still";
    EXPECT_EQ(world.text(0).alpha(), 1.0f) << "its entrance ran on real time";
    engine::Time::setTimeScale(1.0f);
    // None of the line's 16 s have passed yet. The 0.5 s on top cover its exit of 0.3 s.
    world.until(engine::Time::time() + 16.5f);
    EXPECT_EQ(world.lines(), 0);
}

TEST(DebugRenderer, ALineThatExpiresWhileEnteringStopsItAndLeaves) {
    Overlay world;
    // Expired already: the next frame takes it off while its entrance has just begun.
    world.overlay->PutText("brief", {1, 1, 1, 1}, -Vesk::DebugRenderer::TextDuration);
    auto& line =
        *world.column->transform().getChild(0)->gameObject().getComponent<Vesk::DebugRendererTextElement>();
    engine::Sequence entering = line.AnimateEnter();
    world.runtime.frame(0.05f);
    EXPECT_FALSE(entering.isActive()) << "the exit stopped the entrance";
    ASSERT_EQ(world.lines(), 1);
    // After this frame the 0.3 s exit is about two thirds done, so alpha is below half. The next
    // 0.2 s completes it, and the short frame after that leaves time for the object to be removed.
    world.runtime.frame(0.2f);
    EXPECT_LT(world.text(0).alpha(), 0.5f) << "fading out";
    world.runtime.frame(0.2f);
    world.runtime.frame(0.05f);
    EXPECT_EQ(world.lines(), 0) << "destroyed once its exit completed";
}
