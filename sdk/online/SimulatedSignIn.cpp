/*
 * Public calls post tasks to the worker, which change the sign-in state under the mutex, release
 * it, raise the events and, for a sign-in or initialisation, complete the future last. Getters
 * read that state under the same mutex from any thread. Once shutdown has taken the worker, posted
 * tasks are dropped.
 */
#include "sdk/online/SimulatedSignIn.h"

#include <fmt/format.h>

#include <random>

namespace sdk::online {

SimulatedSignIn::SimulatedSignIn(SignInScript script) : m_script(std::move(script)) {}

SimulatedSignIn::~SimulatedSignIn() {
    shutdown();
}

std::thread::id SimulatedSignIn::workerThread() const {
    std::lock_guard lock(m_mutex);
    return m_worker ? m_worker->id() : std::thread::id();
}

void SimulatedSignIn::post(std::function<void()> task) {
    std::lock_guard lock(m_mutex);
    if (m_worker) m_worker->post(std::move(task));
}

// Handlers are copied out and called without the lock, so they may call back in.
template <class Raise> void SimulatedSignIn::raise(Raise raise) const {
    // A handler subscribed while an event is being raised is not in this copy and first hears the
    // next event.
    std::vector<SignInEvents> handlers;
    {
        std::lock_guard lock(m_mutex);
        handlers = m_handlers;
    }
    for (const SignInEvents& events : handlers)
        raise(events);
}

std::shared_future<SignInResult> SimulatedSignIn::complete(const std::optional<SignInResult>& outcome,
                                                           std::function<void(const SignInResult&)> first) {
    // Shared because std::function needs a copyable task and a promise can only be moved.
    auto promise = std::make_shared<std::promise<SignInResult>>();
    std::shared_future<SignInResult> result = promise->get_future().share();
    // Without an outcome, first is never called either, so no event is raised and no state
    // changes.
    if (!outcome) {
        std::lock_guard lock(m_mutex);
        m_unanswered.push_back(std::move(*promise));
        return result;
    }
    post([promise, outcome = *outcome, first = std::move(first)] {
        // Runs before the promise is set, so whoever sees the future ready also sees the new
        // state, with the handlers already called.
        if (first) first(outcome);
        promise->set_value(outcome);
    });
    return result;
}

std::shared_future<SignInResult> SimulatedSignIn::initialize() {
    return complete(m_script.initialize, {});
}

std::shared_future<SignInResult> SimulatedSignIn::signInAnonymously() {
    return complete(m_script.signIn, [this](const SignInResult& result) { signedIn(result); });
}

void SimulatedSignIn::signedIn(const SignInResult& result) {
    // A failed sign-in leaves the flags and the player id as they were.
    if (!result.ok()) {
        raise([&](const SignInEvents& events) {
            if (events.signInFailed) events.signInFailed(result.text);
        });
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        // Made once and then kept, so signing in again gives the same id. The value is padded to
        // eight hex digits: 255 becomes "000000ff".
        if (m_playerId.empty()) m_playerId = fmt::format("{:08x}", std::random_device()());
        m_signedIn = true;
        m_expired = false;
    }
    raise([](const SignInEvents& events) {
        if (events.signedIn) events.signedIn();
    });
}

void SimulatedSignIn::signOut() {
    post([this] {
        {
            std::lock_guard lock(m_mutex);
            // The player id stays, so sessionTokenExists() remains true after a sign-out or an
            // expiry.
            m_signedIn = false;
        }
        raise([](const SignInEvents& events) {
            if (events.signedOut) events.signedOut();
        });
    });
}

void SimulatedSignIn::expire() {
    post([this] {
        {
            std::lock_guard lock(m_mutex);
            m_signedIn = false;
            m_expired = true;
        }
        raise([](const SignInEvents& events) {
            if (events.expired) events.expired();
        });
    });
}

void SimulatedSignIn::subscribe(SignInEvents events) {
    std::lock_guard lock(m_mutex);
    m_handlers.push_back(std::move(events));
}

bool SimulatedSignIn::sessionTokenExists() const {
    std::lock_guard lock(m_mutex);
    return !m_playerId.empty();
}

bool SimulatedSignIn::isSignedIn() const {
    std::lock_guard lock(m_mutex);
    return m_signedIn;
}

bool SimulatedSignIn::isAuthorized() const {
    // Takes no lock of its own, since isSignedIn() locks the mutex.
    return isSignedIn();
}

bool SimulatedSignIn::isExpired() const {
    std::lock_guard lock(m_mutex);
    return m_expired;
}

std::string SimulatedSignIn::playerId() const {
    std::lock_guard lock(m_mutex);
    return m_playerId;
}

void SimulatedSignIn::settle() {
    // Waits without holding the mutex: the queued tasks lock it themselves and could not finish
    // otherwise.
    if (m_worker) m_worker->settle();
}

void SimulatedSignIn::shutdown() {
    std::unique_ptr<engine::Worker> worker;
    {
        std::lock_guard lock(m_mutex);
        worker = std::move(m_worker);
    }
    // Outside the lock for the same reason; a handler that posts more work meanwhile finds no
    // worker, and that work is dropped.
    worker.reset();
}

} // namespace sdk::online
