#pragma once
// A whole match played by the route player: from the menu, where it chooses the difficulty
// and plays, through the yard into the house, where it releases every lock the set-up showed
// with the tools it finds (loose or in drawers) and opens the final door. A death does not end
// it: after the respawn it takes up the chains where they stand, taking again what it dropped.
// Not part of the game: tools/play-route and tests/e2e run it.
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace route {

struct MatchOptions {
    EstadoJuego::Dificultad difficulty = EstadoJuego::Dificultad::Facil;
    std::uint32_t seed = 1;
    bool skipIntro = false; // tick the menu's skip-intro box: straight into the house
    double wait = 0.0;      // seconds the player waits in the locked room once he can move
    // The locks in the order the player releases them: m the plank, e the electric lock,
    // a the blue lock, s the pipe, r the red padlock; those the set-up did not show are passed.
    std::string order = "measr";
    bool touch = false; // by touch alone, on a touch screen
    // After the locks, the shotgun behind the painting: shoot the hook off, reload from a
    // drawer's shell, shoot the killer once he is in line and wait for him to come to, and the
    // Halloween spider the same way where it walks; then the final door.
    bool shotgun = false;
    std::string variant; // of the game scene, as "Halloween"; empty: the game scene itself
    // After the locks, the blowgun behind the mirror: break it if need be, load a dart, shoot
    // the killer from close by and wait for him to come to; then the final door.
    bool blowgun = false;
    // Seconds the player, once he can move, stays in the room he wakes in behind its door,
    // which he locks, or until the killer kicks it in; 0: none.
    double barricade = 0.0;
    // Once the player can move in the house: the help panel's X-ray, paid with a rewarded ad.
    bool xray = false;
    // Walks up to the killer until he has caught the player that many times, before the locks:
    // six lose the match.
    int deaths = 0;
    // After a lost match, back at the menu: play a new one and stand in the house once the
    // player can move.
    bool again = false;
};

struct MatchResult {
    enum class Status { Escaped = 0, Lost = 1, Stuck = 2 };
    Status status = Status::Stuck;
    std::string why; // for Stuck: the step and the place
    int deaths = 0;
    int locks = 0; // released when the final door opened
    double seconds = 0.0;
    bool touchSupported = false;
    nlohmann::ordered_json events; // the input sent, each event with its time first
};

MatchResult playMatch(const MatchOptions& options);

// The difficulty by its name in the menu ("Facil", "Normal", ...); false when there is none.
bool difficultyByName(const std::string& name, EstadoJuego::Dificultad& out);

} // namespace route
