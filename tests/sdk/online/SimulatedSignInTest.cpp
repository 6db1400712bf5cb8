// The simulated sign-in: its futures complete on its worker, after the matching event; the
// player keeps one id; handlers added twice hear each event twice.
#include "sdk/online/SimulatedSignIn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

using namespace sdk::online;
using namespace std::chrono_literals;

namespace {

struct Heard {
    std::atomic<int> signedIn = 0, failed = 0, signedOut = 0, expired = 0;
    std::string failure; // written on the worker before the future completes
    std::atomic<std::thread::id> thread;

    SignInEvents events() {
        return {[this] { ++signedIn, thread = std::this_thread::get_id(); },
                [this](const std::string& text) { failure = text, ++failed; }, [this] { ++signedOut; },
                [this] { ++expired; }};
    }
};

SignInResult ready(const std::shared_future<SignInResult>& result) {
    EXPECT_EQ(result.wait_for(2s), std::future_status::ready);
    return result.get();
}

} // namespace

TEST(SimulatedSignIn, ASignInRaisesItsEventOnTheWorkerAndKeepsThePlayersId) {
    SimulatedSignIn client;
    Heard heard;
    client.subscribe(heard.events());
    EXPECT_FALSE(client.sessionTokenExists());
    EXPECT_TRUE(ready(client.initialize()).ok());
    EXPECT_TRUE(ready(client.signInAnonymously()).ok());
    EXPECT_EQ(heard.signedIn, 1) << "before the future completes";
    EXPECT_EQ(heard.thread.load(), client.workerThread());
    EXPECT_TRUE(client.isSignedIn() && client.isAuthorized() && client.sessionTokenExists());
    std::string id = client.playerId();
    EXPECT_EQ(id.size(), 8u);
    ready(client.signInAnonymously());
    EXPECT_EQ(client.playerId(), id);
}

TEST(SimulatedSignIn, AFailureRaisesItsEventWithItsTextAndAnUnansweredCallStaysPending) {
    SimulatedSignIn failing({SignInResult{}, SignInResult{SignInError::RequestFailed, "no network"}});
    Heard heard;
    failing.subscribe(heard.events());
    failing.subscribe(heard.events());
    SignInResult result = ready(failing.signInAnonymously());
    EXPECT_EQ(result.error, SignInError::RequestFailed);
    EXPECT_EQ(heard.failed, 2) << "each subscription hears it";
    EXPECT_EQ(heard.failure, "no network");
    EXPECT_FALSE(failing.isSignedIn());

    SimulatedSignIn silent({std::nullopt, SignInResult{}});
    EXPECT_EQ(silent.initialize().wait_for(100ms), std::future_status::timeout);
}

TEST(SimulatedSignIn, SignOutAndExpiryReachTheHandlers) {
    SimulatedSignIn client;
    Heard heard;
    client.subscribe(heard.events());
    ready(client.signInAnonymously());
    client.signOut();
    client.expire();
    client.shutdown(); // runs what is queued
    EXPECT_EQ(heard.signedOut, 1);
    EXPECT_EQ(heard.expired, 1);
    EXPECT_TRUE(client.isExpired());
    EXPECT_FALSE(client.isSignedIn());
}

// What the frame's start relies on: once settled, every call made before has its answer, and
// a call that never answers does not hold it up.
TEST(SimulatedSignIn, SettlingWaitsForTheAnswersToTheCallsMadeBefore) {
    SimulatedSignIn client;
    Heard heard;
    client.subscribe({[&heard] {
                          std::this_thread::sleep_for(50ms); // a slow worker
                          ++heard.signedIn;
                      },
                      {},
                      [&heard] { ++heard.signedOut; },
                      {}});
    std::shared_future<SignInResult> answer = client.signInAnonymously();
    client.signOut();
    client.settle();
    EXPECT_EQ(answer.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(heard.signedIn, 1);
    EXPECT_EQ(heard.signedOut, 1);

    SimulatedSignIn silent({std::nullopt, SignInResult{}});
    std::shared_future<SignInResult> never = silent.initialize();
    silent.settle();
    EXPECT_EQ(never.wait_for(0s), std::future_status::timeout);
    client.shutdown();
    client.settle(); // with no worker left
}
