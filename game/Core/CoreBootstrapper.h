#pragma once
// Where the program begins: once per run, before the first scene's objects are created,
// the persistent services are created from their templates.

class CoreBootstrapper {
public:
    // Runs on the engine's start-up hook; nothing in the game calls it.
    static void Spawn();
};
