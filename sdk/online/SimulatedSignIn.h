#pragma once
// The online-services client's anonymous sign-in simulated: initialisation and sign-in
// complete on its worker with the outcomes it is given (or never), raising the signed-in or
// sign-in-failed event there first, as a real client does. The player id is made on the
// first sign-in and kept as the cached token. Tests can raise the sign-out and expiry events.
#include "engine/platform/Worker.h"
#include "sdk/online/SignInSdk.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace sdk::online {

// The outcomes of the simulated client's calls: none means the call never completes.
struct SignInScript {
    std::optional<SignInResult> initialize = SignInResult{};
    std::optional<SignInResult> signIn = SignInResult{};
};

class SimulatedSignIn : public SignInSdk {
public:
    explicit SimulatedSignIn(SignInScript script = {});
    ~SimulatedSignIn() override;

    // On the worker, as the client would.
    void signOut();
    void expire();
    std::thread::id workerThread() const;

    std::shared_future<SignInResult> initialize() override;
    std::shared_future<SignInResult> signInAnonymously() override;
    void subscribe(SignInEvents events) override;
    bool sessionTokenExists() const override;
    bool isSignedIn() const override;
    bool isAuthorized() const override;
    bool isExpired() const override;
    std::string playerId() const override;
    std::string serviceName() const override { return "Authentication"; }
    void shutdown() override;
    // Blocks until the worker has answered every call made so far (on the main thread, which
    // alone shuts it down).
    void settle();

private:
    std::shared_future<SignInResult> complete(const std::optional<SignInResult>& outcome,
                                              std::function<void(const SignInResult&)> first);
    void signedIn(const SignInResult& result);
    template <class Raise> void raise(Raise raise) const;
    void post(std::function<void()> task);

    const SignInScript m_script;
    mutable std::mutex m_mutex;
    std::vector<SignInEvents> m_handlers;
    std::string m_playerId; // the cached token: empty before the first sign-in
    bool m_signedIn = false;
    bool m_expired = false;
    std::vector<std::promise<SignInResult>> m_unanswered; // kept, so they never break
    std::unique_ptr<engine::Worker> m_worker = std::make_unique<engine::Worker>();
};

} // namespace sdk::online
