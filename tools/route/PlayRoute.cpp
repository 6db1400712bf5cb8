// play_route: plays a whole match by the keyboard and the mouse from the menu (tools/route's
// route player) and writes the input it sent as a replay with the match's seed, which the
// headless program and the window play to the same end. Exit 0 when the player escaped, 1
// when the match was lost, 2 when the player could not go on (the log names the step and the
// place). tools/play-route runs it.
#include "Match.h"

#include "engine/core/Log.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>

namespace {

// One event a line; written beside the file and then moved over it, so that a failed write
// leaves the old replay.
bool writeReplay(const std::string& file, std::uint32_t seed, const route::MatchResult& match) {
    const std::string written = file + ".new";
    {
        std::ofstream out(written);
        out << "{\n  \"touchSupported\": " << (match.touchSupported ? "true" : "false")
            << ",\n  \"seed\": " << seed << ",\n  \"events\": [\n";
        for (std::size_t i = 0; i < match.events.size(); ++i)
            out << "    " << match.events[i].dump() << (i + 1 < match.events.size() ? ",\n" : "\n");
        out << "  ]\n}\n";
        if (!out) {
            engine::Log::error(fmt::format("{}: the replay cannot be written", written));
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(written, file, error);
    if (error) engine::Log::error(fmt::format("{}: the replay cannot be written: {}", file, error.message()));
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"play_route: plays a match from the menu by keyboard and mouse and records it as a replay"};
    std::string difficulty;
    std::string output;
    route::MatchOptions options;
    app.add_option("--difficulty", difficulty, "Facil, Normal, Dificil, Extrema or Fantasma")
        ->required()
        ->check([&](const std::string& name) {
            return route::difficultyByName(name, options.difficulty)
                       ? ""
                       : "Facil, Normal, Dificil, Extrema or Fantasma";
        });
    app.add_option("--seed", options.seed, "seed of the match's random choices")->required();
    app.add_option("--output", output, "the replay to write")->required();
    app.add_flag("--skip-intro", options.skipIntro, "tick the menu's skip-intro box");
    CLI::Option* touch = app.add_flag("--touch", options.touch, "play by touch alone, on a touch screen");
    app.add_flag("--shotgun", options.shotgun,
                 "after the locks, shoot the hook off, reload from a drawer and shoot the killer (and the "
                 "Halloween spider where it walks)")
        ->excludes(touch);
    app.add_option("--variant", options.variant, "play this variant of the game scene (Halloween)");
    app.add_flag("--blowgun", options.blowgun,
                 "after the locks, break the mirror, load a dart and shoot the killer, who comes to")
        ->excludes(touch);
    app.add_option("--wait", options.wait, "seconds the player waits in the locked room once he can move")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--order", options.order,
                   "the locks' order: m the plank, e the electric lock, a the blue lock, s the pipe, r the "
                   "red padlock")
        ->check([](const std::string& value) {
            std::string sorted = value;
            std::sort(sorted.begin(), sorted.end());
            return sorted == "aemrs" ? "" : "a permutation of m, e, a, s and r";
        });
    app.add_option("--barricade", options.barricade,
                   "seconds to stay locked in the room he wakes in, or until the killer kicks the door in")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--xray", options.xray, "once in the house, buy the help panel's X-ray with a rewarded ad");
    app.add_option("--deaths", options.deaths,
                   "walk up to the killer until he has caught the player that many times, before the locks")
        ->check(CLI::Range(0, 6));
    app.add_flag("--again", options.again, "after a lost match, play a new one from the menu into the house");
    CLI11_PARSE(app, argc, argv);

    route::MatchResult match = route::playMatch(options);
    if (!writeReplay(output, options.seed, match)) return 2;
    engine::Log::message(fmt::format("{}: {} events, {} locks, {} deaths, {:.2f} s: {}", output,
                                     match.events.size(), match.locks, match.deaths, match.seconds,
                                     match.status == route::MatchResult::Status::Escaped ? "escaped"
                                     : match.status == route::MatchResult::Status::Lost
                                         ? "lost"
                                         : "stuck: " + match.why));
    return int(match.status);
}
