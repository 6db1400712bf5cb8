#pragma once
// The anonymous sign-in of a scene that holds this controller: on its first frame it
// initialises the online-services client, adds its log handlers to the sign-in events and
// signs in, once, without retrying. Failures are logged and the game goes on; nothing else
// in the game depends on the sign-in. The client's answers are awaited without blocking the
// frame; its events arrive on its own thread and only write log lines.
#include "Core/UniqueSingleton.h"

#include "sdk/online/SignInSdk.h"

#include "engine/core/Reflection.h"
#include "engine/time/Routine.h"

class AuthController : public UniqueSingleton<AuthController> {
public:
    // Adds the four handlers once more; they are shared by every controller.
    void SetupEvents();
    bool IsAuthorized() const;
    void CheckStates() const;
    // Signs the cached player in again, when there is one.
    engine::Routine SignInCachedUserAsync();

    void awake() override;
    void start() override;

    static void reflect(engine::Reflector<AuthController>& r);

private:
    engine::Routine SignIn();
    sdk::online::SignInSdk& Sdk() const;
};
