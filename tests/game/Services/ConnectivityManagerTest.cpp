// The connectivity watchdog against a server on 127.0.0.1: online, offline and slow; any
// answer below 400 counts as online; the game paused behind the popup while offline and
// resumed after.
#include "tests/support/ConnectivityWorld.h"

#include <gtest/gtest.h>

#include <chrono>

using connectivitytest::ConnectivityWorld;
using connectivitytest::Options;
using State = ConnectivityManager::State;

// With the check not required, 1200 frames pass without one request, and the state stays Off
// instead of moving on to Online or Retrying.
TEST(ConnectivityManager, NotRequiredItSendsNothing) {
    ConnectivityWorld world("off", {.required = false});
    world.frames(20 * 60);
    EXPECT_EQ(world.probes(), 0);
    EXPECT_EQ(world.watchdog->CurrentState(), State::Off);
    EXPECT_EQ(world.log.errors(), 0);
}

// The endpoints are asked in turn and the first good answer ends the check, so a healthy server
// sees one request on the first path and none on the second.
TEST(ConnectivityManager, OnlineTheFirstEndpointEndsTheCheckAndTheNextComesAfter5s) {
    ConnectivityWorld world("online");
    ASSERT_TRUE(world.runUntil([&] { return world.watchdog->Connected(); }));
    double first = world.now();
    EXPECT_EQ(world.server.requests("/generate_204"), 1);
    EXPECT_EQ(world.server.requests("/connecttest.txt"), 0) << "the second is not asked";
    EXPECT_EQ(world.watchdog->CurrentState(), State::Online);
    // The first check cost one probe, so a count of two marks the next check. Its distance from
    // the first success is the interval being measured, with one second of slack.
    ASSERT_TRUE(world.runUntil([&] { return world.probes() == 2; }));
    // The second answer also takes the request's own frames, which a loaded machine stretches.
    EXPECT_GE(world.now() - first, ConnectivityManager::kOnlineInterval);
    EXPECT_LT(world.now() - first, ConnectivityManager::kOnlineInterval + 1.0);
}

// A row gives the status of the first and second endpoint. {404, 200} is online because a refusal
// on the first passes the question to the second; {404, 503} is offline because both refuse.
TEST(ConnectivityManager, AnyAnswerBelow400CountsAsOnlineWhateverItsBody) {
    struct Case {
        int first, second;
        const char* body;
        bool online;
    };
    const Case cases[] = {
        {204, 204, "", true},  {200, 500, "a captive portal's page", true},
        {302, 500, "", true},  {404, 200, "", true}, // the second endpoint answers
        {404, 503, "", false},
    };
    for (const Case& c : cases) {
        ConnectivityWorld world("statuses");
        world.server.answer("/generate_204", {c.first, c.body});
        world.server.answer("/connecttest.txt", {c.second, c.body});
        // The comparison relies on the order in which State is declared: the wait ends on Online
        // or on a state declared after it. That way it also finishes for the row that ends
        // offline, where waiting for Connected() would run out.
        ASSERT_TRUE(world.runUntil([&] { return world.watchdog->CurrentState() >= State::Online; }));
        EXPECT_EQ(world.watchdog->Connected(), c.online) << c.first << " " << c.second;
    }
}

TEST(ConnectivityManager, ASlowEndpointTimesOutAfter5sAndTheNextAnswers) {
    ConnectivityWorld world("slow");
    world.server.answer("/generate_204", {204, "", 8.0});
    // The server's delay passes in real time, so the wait is measured on the steady clock and not
    // on the world's own.
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(world.runUntil([&] { return world.watchdog->CurrentState() >= State::Online; }));
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(world.watchdog->Connected());
    EXPECT_EQ(world.server.requests("/connecttest.txt"), 1);
    // The first endpoint would answer after 8 s. A wait of about 5 s shows that the request was
    // given up at its time limit, and anything under 7 s that the late answer was not waited for.
    EXPECT_GT(waited, 4.8);
    EXPECT_LT(waited, 7.0);
}

TEST(ConnectivityManager, OfflineThePopupComesOnTheThirdFailureAndGoesAnIntervalAfterTheReturn) {
    ConnectivityWorld world("offline");
    world.estado->Pause(); // another pause, held through the block
    world.estado->TryUnPause();
    world.server.stop();
    // Two failures are tolerated without disturbing the player: no popup, and time still at full
    // speed. The third failure raises the block.
    ASSERT_TRUE(world.runUntil([&] { return world.watchdog->Attempts() == 2; }));
    EXPECT_EQ(world.watchdog->CurrentState(), State::Retrying);
    EXPECT_FALSE(world.watchdog->Popup());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(world.runUntil([&] { return world.blocked(); }));
    world.frame();
    // The block holds a single pause of its own however many checks have failed, so one release is
    // enough to resume the game.
    EXPECT_EQ(world.estado->m_PauseSubscribers, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(world.watchdog->Popup());
    // The reference is good only while the popup lives, so it is not used once the server is back
    // and the popup can close.
    ConnectivityErrorPopup& popup = *world.watchdog->Popup();
    world.frames(90); // its entry runs on real time while the game is paused
    EXPECT_NEAR(popup.bgCanvasGroup->alpha, 1.0f, 1e-4f);
    EXPECT_NEAR(popup.panel->transform().localScale().x, 1.0f, 1e-3f);

    world.server.start();
    ASSERT_TRUE(world.runUntil([&] { return world.watchdog->Connected(); }));
    // Timing starts at the check that found the server again. Connected() is true from here, yet
    // the block lifts 1 s later, with 0.05 s allowed for the length of a frame.
    double back = world.now();
    EXPECT_TRUE(world.blocked()) << "one more interval first";
    ASSERT_TRUE(world.runUntil([&] { return !world.blocked(); }));
    EXPECT_NEAR(world.now() - back, 1.0, 0.05);
    EXPECT_EQ(world.estado->m_PauseSubscribers, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(world.runUntil([&] { return !world.watchdog->Popup(); })) << "gone after its exit";
    EXPECT_EQ(world.log.errors(), 0);
}

TEST(ConnectivityManager, APauseHeldElsewhereStaysAfterThePopupCloses) {
    ConnectivityWorld world("held", {.retryInterval = 0.0f}); // the minimum interval applies
    world.server.stop();
    ASSERT_TRUE(world.runUntil([&] { return world.blocked(); }));
    // Three failed checks have two gaps between them. With the interval of 0 raised to the
    // minimum, the block can't come sooner than twice that minimum.
    EXPECT_GE(world.now(), 2 * ConnectivityManager::kMinRetryInterval)
        << "two intervals before the third check";
    // The pauses are counted: the block's own makes one and this makes two. When the block lifts,
    // one is left, so time must stay at 0.
    world.estado->Pause(); // the settings button, say
    world.server.start();
    ASSERT_TRUE(world.runUntil([&] { return !world.blocked(); }));
    EXPECT_EQ(world.estado->m_PauseSubscribers, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// Two failures, a success and two more failures make four in all, but no three in a row. Had the
// count carried on, the first failure after the return would have been the third and raised the
// popup.
TEST(ConnectivityManager, ASuccessResetsTheCountOfFailures) {
    ConnectivityWorld world("reset");
    world.server.stop();
    ASSERT_TRUE(world.runUntil([&] { return world.watchdog->Attempts() == 2; }));
    world.server.start();
    ASSERT_TRUE(world.runUntil([&] { return world.watchdog->Connected(); }));
    EXPECT_EQ(world.watchdog->Attempts(), 0);
    world.server.stop();
    ASSERT_TRUE(world.runUntil([&] { return world.watchdog->Attempts() == 2; }));
    // These extra frames give a popup that is wrongly due time to appear, while staying short of
    // the third failed check.
    world.frames(30);
    EXPECT_EQ(world.watchdog->CurrentState(), State::Retrying);
    EXPECT_FALSE(world.watchdog->Popup());
}

TEST(ConnectivityManager, ThePopupStaysThroughASceneChange) {
    ConnectivityWorld world("scene-change");
    world.server.stop();
    ASSERT_TRUE(world.runUntil([&] { return world.blocked(); }));
    // The block is still on during the load. If the popup went with the old scene, the player
    // would face a paused game with nothing to explain it.
    ASSERT_TRUE(world.runtime.loadSceneNow("Dos"));
    world.frame();
    EXPECT_TRUE(world.watchdog->Popup()) << "still up over the new scene";
    world.server.start();
    // Waiting for the popup itself to go, and not just for the block to lift, shows that its exit
    // still completes in the new scene.
    ASSERT_TRUE(world.runUntil([&] { return !world.watchdog->Popup(); }));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The popup is only the visible side of the block. Without its template the pause must still be
// taken on the third failure and given back on the return, and neither may log the error again.
TEST(ConnectivityManager, AMissingPopupTemplateIsReportedOnceAtTheStartAndTheBlockStillWorks) {
    ConnectivityWorld world("no-popup", {.withPopup = false});
    world.frame();
    EXPECT_EQ(world.log.errors("No existe ningun `Prefabs/ConnectivityErrorPopup` en /Resources"), 1);
    world.server.stop();
    ASSERT_TRUE(world.runUntil([&] { return world.blocked(); }));
    world.frame();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(world.watchdog->Popup());
    world.server.start();
    ASSERT_TRUE(world.runUntil([&] { return !world.blocked(); }));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The shorter text matches the start of the message, so a second report that differs further
    // on would be counted too.
    EXPECT_EQ(world.log.errors("No existe ningun"), 1);
}

TEST(ConnectivityManager, APopupDestroyedWhileUpIsNotTouchedWhenTheConnectionReturns) {
    ConnectivityWorld world("popup-gone");
    world.server.stop();
    ASSERT_TRUE(world.runUntil([&] { return world.blocked(); }));
    ASSERT_TRUE(world.watchdog->Popup());
    engine::Transform* root = world.watchdog->Popup()->transform().parent();
    ASSERT_NE(root, nullptr) << "the popup sits on a child of its template's root";
    // Destroying the root takes the popup on its child along, so the watchdog is left with a popup
    // that has gone while the block is still on.
    world.runtime.destroy(root->gameObject());
    world.frame();
    EXPECT_FALSE(world.watchdog->Popup());
    world.server.start();
    ASSERT_TRUE(world.runUntil([&] { return !world.blocked(); }));
    // Closing would have taken less than these frames, so an access to the destroyed popup during
    // its exit would have shown up as an error by now.
    world.frames(60);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(world.log.errors(), 0);
}

TEST(ConnectivityManager, ThePopupsAnimationsRunOnRealTimeWhileTheGameIsPaused) {
    ConnectivityWorld world("popup-animations");
    world.server.stop();
    ASSERT_TRUE(world.runUntil([&] { return world.blocked(); }));
    double shown = world.now();
    ConnectivityErrorPopup& popup = *world.watchdog->Popup();
    // The lambda captures shown by reference, so assigning it anew further down moves the zero of
    // the timeline to the start of the exit. The 1e-6 keeps a rounding error from costing one more
    // frame.
    auto at = [&](double seconds) { world.runUntil([&] { return world.now() >= shown + seconds - 1e-6; }); };
    engine::Transform& panel = popup.panel->transform();
    engine::Transform& text = popup.reconnectingText->transform();
    at(0.2);
    EXPECT_EQ(panel.localScale(), engine::Vector3(0, 0, 0)) << "the panel waits 0.3 s";
    at(0.5);
    EXPECT_NEAR(popup.bgCanvasGroup->alpha, 1.0f, 0.02f);
    // The text pulses on a cycle of one second: up to 1.1 at 0.5 s and back to 1 at 1.0 s.
    EXPECT_NEAR(text.localScale().x, 1.1f, 0.01f);
    at(1.0);
    EXPECT_NEAR(text.localScale().y, 1.0f, 0.01f) << "and back";
    at(1.1);
    EXPECT_NEAR(panel.localScale().x, 1.0f, 0.01f);
    // The panel starts at scale (0, 0, 0) and its entrance grows x and y; z stays at 0.
    EXPECT_EQ(panel.localScale().z, 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    world.server.start();
    ASSERT_TRUE(world.runUntil([&] { return !world.blocked(); }));
    shown = world.now(); // closing from here
    at(0.35);
    EXPECT_NEAR(popup.bgCanvasGroup->alpha, 1.0f, 1e-4f) << "the fade waits 0.4 s";
    at(0.5);
    EXPECT_NEAR(panel.localScale().x, 0.0f, 0.01f);
    ASSERT_TRUE(world.runUntil([&] { return !world.watchdog->Popup(); }));
    // The fade starts 0.4 s after the block lifts and the popup is gone at 0.9 s, so the reference
    // above was still good at 0.5 s.
    EXPECT_NEAR(world.now() - shown, 0.9, 0.05);
}
