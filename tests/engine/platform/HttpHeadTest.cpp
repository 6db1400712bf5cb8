// The HEAD request against a server on the loopback address only.
#include "tests/support/LoopbackServer.h"

#include "engine/platform/HttpHead.h"

#include <gtest/gtest.h>

#include <chrono>

using engine::HttpHead;
using engine::HttpResult;
using testing_support::LoopbackServer;

namespace {

// Waits for the request, at most limit seconds; returns the seconds it took.
double waitDone(const HttpHead& request, double limit = 3.0) {
    // Giving up at the limit neither stops the request nor reports it, so callers learn the
    // outcome from the result. The default of 3 seconds is longer than the timeouts used with it,
    // which lets a request end by itself first.
    auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    while (!request.done() && elapsed() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return elapsed();
}

} // namespace

TEST(HttpHead, AnAnswerBelow400IsASuccessWhateverItsBodyAndAnErrorStatusIsNot) {
    struct Case {
        int status;
        std::string body;
        HttpResult expected;
    };
    const Case cases[] = {
        {204, "", HttpResult::Success},       {200, "a captive portal's page", HttpResult::Success},
        {302, "", HttpResult::Success}, // not followed
        {404, "", HttpResult::ProtocolError}, {500, "down", HttpResult::ProtocolError},
    };
    LoopbackServer server;
    for (const Case& c : cases) {
        // The answer must be in place before the request is made, since the request starts when it
        // is constructed. Each case replaces the last one's answer at the same path.
        server.answer("/probe", {c.status, c.body});
        HttpHead request(server.base() + "/probe", 2.0f);
        waitDone(request);
        EXPECT_EQ(request.result(), c.expected) << c.status;
        EXPECT_EQ(request.status(), c.status);
    }
    EXPECT_EQ(server.requests("/elsewhere"), 0) << "redirects are not followed";
}

TEST(HttpHead, NoServerIsAConnectionErrorAndASilentOneTimesOut) {
    LoopbackServer server;
    // Kept as a string because the last request needs the address after the server has stopped.
    std::string base = server.base();
    server.answer("/slow", {204, "", 5.0});
    HttpHead slow(base + "/slow", 0.5f);
    double took = waitDone(slow);
    EXPECT_EQ(slow.result(), HttpResult::ConnectionError);
    EXPECT_GT(took, 0.4);
    // Well under the server's 5 second delay, so it was the request's own 0.5 second timeout that
    // ended the wait.
    EXPECT_LT(took, 2.0);

    server.stop();
    HttpHead refused(base + "/probe", 2.0f);
    waitDone(refused);
    EXPECT_EQ(refused.result(), HttpResult::ConnectionError);
    EXPECT_EQ(refused.status(), 0);
}

TEST(HttpHead, ARequestStillRunningIsStoppedWhenReleased) {
    LoopbackServer server;
    server.answer("/slow", {204, "", 5.0});
    auto start = std::chrono::steady_clock::now();
    {
        // Both the server's delay and the request's timeout are 5 seconds, so finishing within 2
        // means that the destructor cuts the request short instead of waiting for it.
        HttpHead request(server.base() + "/slow", 5.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(request.done());
    }
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
}
