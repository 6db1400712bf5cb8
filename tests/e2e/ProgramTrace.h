#pragma once
// The program run headless on a replay with its --trace, and the trace read back: what the
// end-to-end tests of whole matches assert on.
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace e2etest {

struct ProgramRun {
    int status = -1;                   // the exit code
    std::vector<nlohmann::json> lines; // the trace, a line each
    std::string log;                   // what it printed
};

using testsupport::freshFolder;

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program for that many frames on the data folder (preferences and saves), with the
// extra options, writing its trace and log there.
inline ProgramRun runProgram(const std::filesystem::path& data, int frames, const std::string& options) {
    std::filesystem::path trace = data / "trace.jsonl", log = data / "log.txt";
    std::string command = "'" SEXTAHORA_PROGRAM "' --headless --frames " + std::to_string(frames) +
                          " --data-dir '" + data.string() + "' --trace '" + trace.string() + "' " + options +
                          " > '" + log.string() + "' 2>&1";
    ProgramRun run;
    int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.log = readFile(log);
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
        run.lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

// The frames a replay's input takes, and that many seconds more.
inline int framesFor(const std::filesystem::path& replay, double seconds) {
    std::ifstream in(replay);
    nlohmann::json events = nlohmann::json::parse(in, nullptr, false)["events"];
    double last = events.empty() ? 0.0 : events.back()["time"].get<double>();
    return int((last + seconds) * 60.0);
}

// The scenes the trace went through, in turn.
inline std::vector<std::string> scenes(const std::vector<nlohmann::json>& lines) {
    std::vector<std::string> seen;
    for (const nlohmann::json& line : lines) {
        std::string scene = line["scene"];
        if (seen.empty() || seen.back() != scene) seen.push_back(scene);
    }
    return seen;
}

// The lines of the n-th stay (from 0) in the scene.
inline std::vector<nlohmann::json> stay(const std::vector<nlohmann::json>& lines, const std::string& scene,
                                        int n = 0) {
    std::vector<nlohmann::json> found;
    int stays = -1;
    std::string before;
    for (const nlohmann::json& line : lines) {
        if (line["scene"] == scene && before != scene) ++stays;
        before = line["scene"];
        if (line["scene"] == scene && stays == n) found.push_back(line);
    }
    return found;
}

// The index of the first line from that one on where holds() holds; the count when none.
inline std::size_t firstLine(const std::vector<nlohmann::json>& lines,
                             const std::function<bool(const nlohmann::json&)>& holds, std::size_t from) {
    while (from < lines.size() && !holds(lines[from]))
        ++from;
    return from;
}

// Every value a key of the lines took, as text.
inline std::set<std::string> seen(const std::vector<nlohmann::json>& lines,
                                  const nlohmann::json::json_pointer& key) {
    std::set<std::string> values;
    for (const nlohmann::json& line : lines) {
        if (line.contains(key) && line[key].is_string()) values.insert(line[key].get<std::string>());
    }
    return values;
}

// A match that starts clean: hour 0, no lock released, hands empty.
inline void expectCleanStart(const nlohmann::json& first, int cuota) {
    EXPECT_EQ(first["hora"], 0) << first;
    EXPECT_EQ(first["bloqueos"], (nlohmann::json{{"desbloqueadas", 0}, {"cuota", cuota}})) << first;
    EXPECT_EQ(
        first["cartera"],
        (nlohmann::json{{"objeto", nullptr}, {"arma", nullptr}, {"hueso", nullptr}, {"municion", nullptr}}))
        << first;
}

// The interstitials shown over the lines.
inline int interstitialsShown(const std::vector<nlohmann::json>& lines) {
    return lines.back()["anuncios"]["intersticiales"].get<int>() -
           lines.front()["anuncios"]["intersticiales"].get<int>();
}

// In the house the hour rises one at a time, each catch followed by an interstitial, and
// neither the hour nor the locks released ever fall.
inline void expectHoursAndLocksOnlyRise(const std::vector<nlohmann::json>& house) {
    for (std::size_t i = 1; i < house.size(); ++i) {
        const nlohmann::json &before = house[i - 1], &now = house[i];
        int hora = now["hora"], antes = before["hora"];
        EXPECT_TRUE(hora == antes || hora == antes + 1) << before << "\n" << now;
        EXPECT_GE(now["bloqueos"]["desbloqueadas"], before["bloqueos"]["desbloqueadas"]) << now;
    }
    EXPECT_GE(interstitialsShown(house), house.back()["hora"].get<int>() - house.front()["hora"].get<int>())
        << "an interstitial after each catch";
}

// A whole escape: the menu, the yard, the house from a clean start to the quota released, the
// exit scene and the menu again, with the killer's catches on the way, and no error logged.
inline void expectEscape(const ProgramRun& run, int cuota, int horas) {
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(scenes(run.lines), (std::vector<std::string>{"EscenaMenu", "EscenaPatio", "EscenaJuego",
                                                           "EscenaSalida", "EscenaMenu"}));
    std::vector<nlohmann::json> house = stay(run.lines, "EscenaJuego"),
                                exit = stay(run.lines, "EscenaSalida"),
                                menu = stay(run.lines, "EscenaMenu", 1);
    ASSERT_FALSE(house.empty() || exit.empty() || menu.empty());
    EXPECT_NEAR(menu.front()["t"].get<double>() - exit.front()["t"].get<double>(), 12.0, 0.05)
        << "the exit scene returns to the menu after 12 s";
    expectCleanStart(house.front(), cuota);
    expectHoursAndLocksOnlyRise(house);
    EXPECT_EQ(house.back()["bloqueos"], (nlohmann::json{{"desbloqueadas", cuota}, {"cuota", cuota}}))
        << "the quota released when the final door opened";
    EXPECT_EQ(house.back()["hora"], horas);
    std::set<std::string> killer = seen(house, nlohmann::json::json_pointer("/psicopata/state"));
    EXPECT_TRUE(killer.count("resting") && killer.size() > 1) << "he rested, then woke";
    if (horas > 0) {
        EXPECT_TRUE(killer.count("attacking")) << "he caught the player";
    }
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
}

} // namespace e2etest
