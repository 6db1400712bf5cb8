/*
 * Polls the player's input each frame to fire, count shots down and start a timed reload, with log
 * messages standing for the effects.
 */
#include "ControladorFPS/Temp/WeaponExample.h"

#include "ControladorFPS/Scripts/Player/FP_Input.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

void WeaponExample::start() {
    // The count set in the data doubles as the capacity that Reload() restores.
    ammo = ammoCount;
}

void WeaponExample::update() {
    if (!playerInput) return;
    if (playerInput->Shoot() && engine::Time::time() > delay) {
        if (ammoCount >= 1) {
            engine::Log::message("Shoot");
            --ammoCount;
        } else {
            engine::Log::message("Empty");
        }
        // An empty trigger waits too, so "Empty" is logged no faster than shots. With a rate of
        // 0.15, a shot at 2.0 s allows the next after 2.15 s.
        delay = engine::Time::time() + shootRate;
    }
    // The flag keeps a second reload from starting during the wait, and a full weapon never
    // reloads. The routine is started by the name given in reflect().
    if (playerInput->Reload() && !reloading && ammoCount < ammo) startRoutine("Reload");
}

engine::Routine WeaponExample::Reload() {
    reloading = true;
    engine::Log::message("Reloading");
    co_await engine::waitForSeconds(reloadTime);
    ammoCount = ammo;
    engine::Log::message("Reloading Complete");
    reloading = false;
}

void WeaponExample::reflect(engine::Reflector<WeaponExample>& r) {
    using W = WeaponExample;
    r.field("playerInput", &W::playerInput)
        .field("shootRate", &W::shootRate)
        .field("reloadTime", &W::reloadTime)
        .field("ammoCount", &W::ammoCount)
        .routine("Reload", &W::Reload);
}
