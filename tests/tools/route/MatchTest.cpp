// The route player escapes through the real scenes by keyboard and mouse alone, on every
// difficulty with a quota of its own, releasing each lock the set-up showed with the tools it
// finds loose or in drawers, and goes on after a death: waking in the locked room, it takes
// again what the death threw away; the sixth catch loses the match. Each match is its own
// test, so they run side by side. The program itself then plays each escape's input, and its
// trace shows the whole road: the menu, the yard, the house, the exit scene, the menu again.
#include "Match.h"
#include "tests/e2e/ProgramTrace.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Dificultad = EstadoJuego::Dificultad;

struct Case {
    Dificultad dificultad;
    std::uint32_t seed;
    int cuota;
    int muertes; // at least: the killer's patrol is fixed by the seed
};

std::string nombre(const Case& c) {
    const char* nombres[] = {"Extrema", "Dificil", "Normal", "Facil", "Fantasma"};
    return std::string(nombres[int(c.dificultad)]) + "Seed" + std::to_string(c.seed);
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << nombre(c);
}

class Match : public testing::TestWithParam<Case> {};

} // namespace

TEST_P(Match, ThePlayerEscapesByKeyboardAndMouse) {
    const Case& c = GetParam();
    engine::LogCapture log;
    route::MatchOptions options;
    options.difficulty = c.dificultad;
    options.seed = c.seed;
    route::MatchResult match = route::playMatch(options);
    ASSERT_EQ(match.status, route::MatchResult::Status::Escaped) << match.why;
    EXPECT_EQ(match.locks, c.cuota) << "every lock the set-up showed";
    EXPECT_GE(match.deaths, c.muertes);
    EXPECT_LT(match.deaths, 6);
    for (const engine::LogLine& line : log.lines())
        EXPECT_NE(line.type, engine::LogType::Error) << line.text;

    auto data = e2etest::freshFolder("match-" + nombre(c));
    std::ofstream(data / "replay.json") << nlohmann::json{
        {"touchSupported", match.touchSupported}, {"seed", c.seed}, {"events", match.events}};
    e2etest::ProgramRun run = e2etest::runProgram(data, int((match.seconds + 45.0) * 60.0),
                                                  "--replay '" + (data / "replay.json").string() + "'");
    e2etest::expectEscape(run, c.cuota, match.deaths);
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(
    EveryQuota, Match,
    testing::Values(Case{Dificultad::Facil, 38, 3, 2}, Case{Dificultad::Facil, 5, 3, 3},
                    Case{Dificultad::Facil, 7, 3, 3}, Case{Dificultad::Normal, 22, 4, 2},
                    Case{Dificultad::Normal, 37, 4, 2}, Case{Dificultad::Normal, 16, 4, 3},
                    Case{Dificultad::Dificil, 28, 5, 0}, Case{Dificultad::Dificil, 20, 5, 2},
                    Case{Dificultad::Dificil, 10, 5, 3}, Case{Dificultad::Extrema, 15, 5, 0},
                    Case{Dificultad::Extrema, 10, 5, 1}, Case{Dificultad::Extrema, 13, 5, 1},
                    Case{Dificultad::Fantasma, 1, 5, 0}, Case{Dificultad::Fantasma, 2, 5, 0},
                    Case{Dificultad::Fantasma, 3, 5, 0}),
    [](const testing::TestParamInfo<Case>& param) { return nombre(param.param); });

TEST(Match, TheSixthCatchLosesTheMatch) {
    // On this seed the killer meets the player six times before the quota's last lock.
    route::MatchOptions options;
    options.difficulty = Dificultad::Normal;
    options.seed = 1;
    route::MatchResult match = route::playMatch(options);
    EXPECT_EQ(match.status, route::MatchResult::Status::Lost) << match.why;
    EXPECT_EQ(match.deaths, 6);
    EXPECT_LT(match.locks, 4);
}

TEST(Match, WithTheShotgunTheHookCountsAsOneMoreLockAndTheKillerIsKnockedOut) {
    engine::LogCapture log;
    route::MatchOptions options;
    options.seed = 5;
    options.shotgun = true;
    route::MatchResult match = route::playMatch(options);
    ASSERT_EQ(match.status, route::MatchResult::Status::Escaped) << match.why;
    EXPECT_EQ(match.locks, 4) << "the easy quota's three and the hook";
    bool knockedOut = false;
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_NE(line.type, engine::LogType::Error) << line.text;
        if (line.text.find("shot the killer at") != std::string::npos)
            knockedOut = line.text.find("the killer knocked out") != std::string::npos;
    }
    EXPECT_TRUE(knockedOut) << "the shot knocked the killer out";
}

TEST(Match, InTheHalloweenHouseTheShotgunAlsoKillsTheSpider) {
    engine::LogCapture log;
    route::MatchOptions options;
    options.seed = 1;
    options.shotgun = true;
    options.variant = "Halloween";
    route::MatchResult match = route::playMatch(options);
    ASSERT_EQ(match.status, route::MatchResult::Status::Escaped) << match.why;
    EXPECT_EQ(log.count(engine::LogType::Log, "shot the spider at"), 1);
    EXPECT_EQ(log.errors(), 0);

    options.variant = "Navidad";
    EXPECT_EQ(route::playMatch(options).status, route::MatchResult::Status::Stuck) << "no such house";
}

TEST(Match, WithTheBlowgunADartKnocksTheKillerOutAndHeComesTo) {
    // The match escapes only once a dart has knocked the killer out and he has come to.
    engine::LogCapture log;
    route::MatchOptions options;
    options.difficulty = Dificultad::Dificil;
    options.seed = 28;
    options.blowgun = true;
    route::MatchResult match = route::playMatch(options);
    ASSERT_EQ(match.status, route::MatchResult::Status::Escaped) << match.why;
    EXPECT_EQ(match.locks, 5);
    for (const engine::LogLine& line : log.lines())
        EXPECT_NE(line.type, engine::LogType::Error) << line.text;
}
