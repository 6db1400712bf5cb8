// The scene's anonymous sign-in: the client's answers are awaited without blocking the frame,
// a failure is logged once and not retried, and the shared handlers log each event.
#include "tests/support/OnlineWorld.h"

#include "Services/AuthController.h"

#include <gtest/gtest.h>

using onlinetest::OnlineWorld;
using sdk::online::SignInError;
using sdk::online::SignInResult;
using sdk::online::SignInScript;
using sdk::online::SimulatedSignIn;

namespace {

// Call it before adding a controller, which otherwise would start with another client. The
// services own the client; the returned reference is only for driving it and lasts as long as they
// keep it.
SimulatedSignIn& simulate(OnlineWorld& world, SignInScript script = {}) {
    return static_cast<SimulatedSignIn&>(world.services().install(std::make_unique<SimulatedSignIn>(script)));
}

} // namespace

TEST(AuthController, SignsInAnonymouslyAndLogsThePlayersId) {
    OnlineWorld world("auth-ok");
    SimulatedSignIn& client = simulate(world);
    AuthController& controller = world.add<AuthController>("AuthController");
    EXPECT_EQ(AuthController::Instance(), &controller);
    ASSERT_TRUE(world.runUntil([&] { return controller.IsAuthorized(); }));
    // Waited for separately, so the test does not depend on whether the authorised state or the
    // event's log line comes first.
    ASSERT_TRUE(world.runUntil([&] { return world.log.contains("PlayerID: "); }));
    EXPECT_EQ(
        world.log.count(engine::LogType::Log, "[Authentication][SignedIn]: PlayerID: " + client.playerId()),
        1);
    controller.CheckStates();
    EXPECT_TRUE(world.log.contains("Is SignedIn: True"));
    EXPECT_TRUE(world.log.contains("Is Authorized: True"));
    EXPECT_TRUE(world.log.contains("Is Expired: False"));
    EXPECT_EQ(world.log.errors(), 0);
}

TEST(AuthController, AFailedStepIsLoggedOnceWithoutRetryAndTheGameGoesOn) {
    struct Case {
        // Two answers in the order they are asked for: the first to initialising the client, the
        // second to signing in. An empty one never arrives.
        SignInScript script;
        // A refused sign-in is reported twice in different ways, as the routine's exception and as
        // the event's error line, so the second case expects one of each.
        int exceptions;
        int failedLines; // the sign-in-failed event's error line
    };
    const SignInResult noNetwork{SignInError::RequestFailed, "no network"};
    const Case cases[] = {
        {{noNetwork, SignInResult{}}, 1, 0}, // the client does not initialise: no handlers yet
        {{SignInResult{}, noNetwork}, 1, 1},
        {{SignInResult{}, std::nullopt}, 0, 0}, // never answers: nothing per frame but a look
    };
    for (const Case& c : cases) {
        OnlineWorld world("auth-failed");
        simulate(world, c.script);
        AuthController& controller = world.add<AuthController>("AuthController");
        if (c.exceptions) {
            ASSERT_TRUE(world.runUntil([&] { return world.log.count(engine::LogType::Exception) > 0; }));
        }
        // Sixty more frames leave time for a retry to fail and log again, which would break the
        // exact counts below.
        for (int i = 0; i < 60; ++i)
            world.frame();
        EXPECT_EQ(world.log.count(engine::LogType::Exception, "RequestFailedException: no network"),
                  c.exceptions);
        EXPECT_EQ(world.log.errors("[Authentication][SignInFailed]: no network"), c.failedLines);
        EXPECT_FALSE(controller.IsAuthorized());
    }
}

TEST(AuthController, EachCreationAddsTheHandlersOnceMore) {
    OnlineWorld world("auth-twice");
    SimulatedSignIn& client = simulate(world);
    AuthController& first = world.add<AuthController>("AuthController");
    first.SetupEvents(); // as a second controller's routine would
    // There is a single sign-in but two sets of handlers, the routine's own and the one added by
    // hand, so its line appears twice. The sign-out and the expiry below double in the same way.
    ASSERT_TRUE(world.runUntil([&] { return world.log.count(engine::LogType::Log, "[SignedIn]") == 2; }));
    client.signOut();
    client.expire();
    ASSERT_TRUE(world.runUntil([&] { return world.log.contains("expired."); }));
    client.shutdown();
    EXPECT_EQ(world.log.count(engine::LogType::Log, "[Authentication][SignedOut]: Player signed out."), 2);
    EXPECT_EQ(
        world.log.count(engine::LogType::Log,
                        "[Authentication][Expired]: Player session could not be refreshed and expired."),
        2);
}

TEST(AuthController, TheCachedPlayerSignsInAgainOnlyWhenThereIsOne) {
    OnlineWorld world("auth-cached");
    simulate(world);
    AuthController& controller = world.add<AuthController>("AuthController");
    // Started before the first sign-in has finished, so there is no cached player and the routine
    // must end without signing anyone in.
    controller.startRoutine(controller.SignInCachedUserAsync()); // no token yet: ends at once
    ASSERT_TRUE(world.runUntil([&] { return controller.IsAuthorized(); }));
    // The controller's own sign-in does not write this line, so its later appearance shows that
    // the cached routine went all the way through.
    EXPECT_FALSE(world.log.contains("Sign in anonymously succeeded!"));
    // The same call now finds the player left by the first sign-in. It raises a second signed-in
    // event and then logs the id itself: 1 + 1 + 1 makes the three lines counted below.
    controller.startRoutine(controller.SignInCachedUserAsync());
    ASSERT_TRUE(world.runUntil([&] { return world.log.contains("Sign in anonymously succeeded!"); }));
    EXPECT_EQ(world.log.count(engine::LogType::Log, "PlayerID: "), 3) << "two events and the routine's line";
}
