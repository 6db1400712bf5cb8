#pragma once
// The online-services client's anonymous sign-in as the game uses it: initialisation, the
// sign-in, its state and its four events.
#include <functional>
#include <future>
#include <string>

namespace sdk::online {

enum class SignInError { None, Authentication, RequestFailed, Other };

struct SignInResult {
    SignInError error = SignInError::None;
    std::string text; // the failure's full text
    bool ok() const { return error == SignInError::None; }
};

// Handlers the client calls on a thread of its own.
struct SignInEvents {
    std::function<void()> signedIn;
    std::function<void(const std::string& failure)> signInFailed;
    std::function<void()> signedOut;
    std::function<void()> expired;
};

class SignInSdk {
public:
    virtual ~SignInSdk() = default;

    // Both complete later, on a thread of the client's.
    virtual std::shared_future<SignInResult> initialize() = 0;
    virtual std::shared_future<SignInResult> signInAnonymously() = 0;
    // Each call adds the handlers once more.
    virtual void subscribe(SignInEvents events) = 0;
    virtual bool sessionTokenExists() const = 0;
    virtual bool isSignedIn() const = 0;
    virtual bool isAuthorized() const = 0;
    virtual bool isExpired() const = 0;
    virtual std::string playerId() const = 0;
    // The name the client gives its sign-in service, for the game's log tags.
    virtual std::string serviceName() const = 0;
    // Stops the client's threads; nothing is reported afterwards.
    virtual void shutdown() = 0;
};

} // namespace sdk::online
