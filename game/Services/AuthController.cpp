/*
 * Signs the player in through a chain of awaited steps: initialise the client, subscribe the log
 * handlers, then sign in anonymously. Each step needs the one before it, and a failed
 * initialisation ends the chain. SignInCachedUserAsync is a separate route that neither
 * initialises nor subscribes, so it relies on a client that is already initialised. Results are
 * turned into log text by the helpers at the top.
 */
#include "Services/AuthController.h"

#include "sdk/online/OnlineServices.h"
#include "sdk/online/Ready.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace {

using sdk::online::SignInError;
using sdk::online::SignInResult;

const char* trueFalse(bool value) {
    return value ? "True" : "False";
}

std::string exceptionText(const SignInResult& result) {
    // Indexed by the numeric value of SignInError, so the order must follow that enum, and a value
    // above 3 would read past the end. Index 2 with the text "timeout" gives
    // "RequestFailedException: timeout".
    constexpr const char* kKinds[] = {"", "AuthenticationException", "RequestFailedException", "Exception"};
    return std::string(kKinds[int(result.error)]) + ": " + result.text;
}

// Awaits the client's answer without blocking the frame. The future is the routine's own,
// held by address: it lives as long as the wait.
engine::Wait answered(const std::shared_future<SignInResult>& result) {
    return engine::waitUntil([future = &result] { return sdk::online::ready(*future); });
}

} // namespace

void AuthController::awake() {
    Instance(this);
}

void AuthController::start() {
    startRoutine(SignIn());
}

sdk::online::SignInSdk& AuthController::Sdk() const {
    return gameObject().runtime().system<sdk::online::OnlineServices>().signIn();
}

engine::Routine AuthController::SignIn() {
    sdk::online::SignInSdk& client = Sdk();
    std::shared_future<SignInResult> initialised = client.initialize();
    co_await answered(initialised);
    // Stops before any handler is added, so a failed start leaves the client without this
    // controller's subscriptions.
    if (!initialised.get().ok()) {
        engine::Log::exception(exceptionText(initialised.get()));
        co_return;
    }
    // Subscribed before the sign-in begins, so that its success or failure event finds the
    // handlers in place.
    SetupEvents();
    std::shared_future<SignInResult> signedIn = client.signInAnonymously();
    co_await answered(signedIn);
    if (!signedIn.get().ok()) engine::Log::exception(exceptionText(signedIn.get()));
}

// The handlers hold nothing of the controller: they outlive it in the client.
void AuthController::SetupEvents() {
    sdk::online::SignInSdk& client = Sdk();
    std::string service = client.serviceName();
    // Each prefix is built now and moved into its handler as its own string. For a service called
    // "X" the first one reads "[X][SignedIn]: ".
    auto tag = [service](const char* event) { return "[" + service + "][" + event + "]: "; };
    // The handlers are told apart by position, so their order matters: signed in, failed, signed
    // out, expired.
    client.subscribe({
        [&client, tagged = tag("SignedIn")] {
            // The id is read when the event fires, since it may not be known at subscription.
            engine::Log::message(tagged + "PlayerID: " + client.playerId());
        },
        [tagged = tag("SignInFailed")](const std::string& failure) { engine::Log::error(tagged + failure); },
        [tagged = tag("SignedOut")] { engine::Log::message(tagged + "Player signed out."); },
        [tagged = tag("Expired")] {
            engine::Log::message(tagged + "Player session could not be refreshed and expired.");
        },
    });
}

bool AuthController::IsAuthorized() const {
    return Sdk().isAuthorized();
}

void AuthController::CheckStates() const {
    sdk::online::SignInSdk& client = Sdk();
    engine::Log::message(std::string("Is SignedIn: ") + trueFalse(client.isSignedIn()));
    engine::Log::message(std::string("Is Authorized: ") + trueFalse(client.isAuthorized()));
    engine::Log::message(std::string("Is Expired: ") + trueFalse(client.isExpired()));
}

engine::Routine AuthController::SignInCachedUserAsync() {
    sdk::online::SignInSdk& client = Sdk();
    // Without a cached session the routine ends silently, so it never signs in a player who has no
    // token.
    if (!client.sessionTokenExists()) co_return;
    std::shared_future<SignInResult> signedIn = client.signInAnonymously();
    co_await answered(signedIn);
    // Refers to the value held by the shared future, so signedIn must stay alive while result is
    // in use.
    const SignInResult& result = signedIn.get();
    if (result.ok()) {
        engine::Log::message("Sign in anonymously succeeded!");
        engine::Log::message("PlayerID: " + client.playerId());
    } else if (result.error == SignInError::Other) {
        // Only the Other kind leaves the routine as an exception; the remaining failures are
        // logged and the routine ends normally.
        throw std::runtime_error(exceptionText(result));
    } else {
        engine::Log::exception(exceptionText(result));
    }
}

void AuthController::reflect(engine::Reflector<AuthController>&) {}
