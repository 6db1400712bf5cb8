// Whole matches played to their end by the program itself, headless, on recorded replays
// (tools/play-route), asserted on its --trace: the scenes in turn, the hours, the locks, what
// the hands held, the killer's states and the ads shown. The same replay gives the same trace
// every time.
#include "ProgramTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using e2etest::firstLine;
using e2etest::ProgramRun;
using e2etest::seen;
using nlohmann::json;

namespace {

const std::string kReplays = SEXTAHORA_SOURCE_DIR "/data/replays/";
const std::vector<std::string> kWholeRoad = {"EscenaMenu", "EscenaPatio", "EscenaJuego", "EscenaSalida",
                                             "EscenaMenu"};
// From the final door's opening through the cinematic and the exit scene back to the menu.
constexpr double kAfterTheEscape = 45.0;

ProgramRun play(const std::string& replay, double after, const std::string& folder) {
    auto data = e2etest::freshFolder(folder);
    return e2etest::runProgram(data, e2etest::framesFor(kReplays + replay, after),
                               "--replay '" + kReplays + replay + "'");
}

const json::json_pointer kHeld("/cartera/objeto");
const json::json_pointer kKiller("/psicopata/state");
const json::json_pointer kAdShown("/anuncios/mostrando");

// The tools each difficulty's chains take: the plank's nippers, the electric lock's cutters,
// the blue lock's rusty key, jewelry box and key; the pipe's blowtorch; the red padlock's
// hammer, safe code and key.
const std::vector<std::string> kFacilTools = {"Tenaza", "Pinza", "LlaveOxidada", "CajaDeMadera", "LlaveAzul"};
const std::vector<std::string> kNormalTools = {"Tenaza",       "Pinza",     "LlaveOxidada",
                                               "CajaDeMadera", "LlaveAzul", "Soplete"};
const std::vector<std::string> kEveryTool = {"Tenaza",       "Pinza",     "LlaveOxidada",
                                             "CajaDeMadera", "LlaveAzul", "Soplete",
                                             "Martillo",     "Codigo",    "LlaveRoja"};

// Whether one of the names is that tool's (a copy of it: "Pinza2").
bool held(const std::set<std::string>& names, const std::string& tool) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return name.starts_with(tool); });
}

struct Escape {
    const char* replay;
    int cuota;
    int horas;          // the killer's catches on the way
    int intersticiales; // shown in the house: one after each catch, and on Fantasma the timed ones
    const std::vector<std::string>& tools;
};

void PrintTo(const Escape& c, std::ostream* out) {
    *out << c.replay;
}

class RecordedEscape : public testing::TestWithParam<Escape> {};

} // namespace

TEST_P(RecordedEscape, GoesFromTheMenuThroughTheYardAndTheHouseToTheExitAndBackToTheMenu) {
    const Escape& c = GetParam();
    ProgramRun run = play(c.replay, kAfterTheEscape, std::string("escape-") + c.replay);
    e2etest::expectEscape(run, c.cuota, c.horas);
    std::vector<json> house = e2etest::stay(run.lines, "EscenaJuego");
    std::set<std::string> names = seen(house, kHeld);
    for (const std::string& tool : c.tools)
        EXPECT_TRUE(held(names, tool)) << tool << " never in hand";
    EXPECT_EQ(e2etest::interstitialsShown(house), c.intersticiales);
    std::set<std::string> shown = seen(house, kAdShown);
    EXPECT_EQ(shown, c.intersticiales ? std::set<std::string>{"INTERSTITIAL_GAME"} : std::set<std::string>{});
}

// Each difficulty on its recorded road. On Fantasma the killer never catches the player and
// the player waits long enough in the locked room for a timed interstitial to come;
// camino-tres-muertes.json walks up to the killer three times before the locks and still
// escapes.
INSTANTIATE_TEST_SUITE_P(EveryDifficulty, RecordedEscape,
                         testing::Values(Escape{"camino-facil.json", 3, 2, 2, kFacilTools},
                                         Escape{"camino-normal.json", 4, 2, 2, kNormalTools},
                                         Escape{"camino-dificil.json", 5, 0, 0, kEveryTool},
                                         Escape{"camino-extrema.json", 5, 4, 4, kEveryTool},
                                         Escape{"camino-fantasma.json", 5, 0, 1, kEveryTool},
                                         Escape{"camino-tres-muertes.json", 3, 3, 3, kFacilTools}),
                         [](const testing::TestParamInfo<Escape>& param) {
                             std::string name = param.param.replay;
                             name = name.substr(0, name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// Each chain releases one lock, and the last tool in hand before each release is its own: on
// the five-lock road in the default order and in the reverse one (tools/play-route --order).
TEST(WholeMatch, EachLockChainReleasesOneLockWithItsOwnTool) {
    struct Case {
        const char* replay;
        std::vector<std::string> tools; // the last in hand before each release, in turn
    };
    const Case cases[] = {{"camino-dificil.json", {"Tenaza", "Pinza", "LlaveAzul", "Soplete", "LlaveRoja"}},
                          {"camino-orden.json", {"LlaveRoja", "Soplete", "LlaveAzul", "Pinza", "Tenaza"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replay);
        ProgramRun run = play(c.replay, kAfterTheEscape, std::string("chains-") + c.replay);
        ASSERT_EQ(run.status, 0) << run.log;
        std::vector<json> house = e2etest::stay(run.lines, "EscenaJuego");
        std::vector<std::string> before; // the last tool held before each release
        std::string last;
        for (std::size_t i = 0; i < house.size(); ++i) {
            if (i > 0 && house[i]["bloqueos"]["desbloqueadas"] != house[i - 1]["bloqueos"]["desbloqueadas"]) {
                EXPECT_EQ(house[i]["bloqueos"]["desbloqueadas"],
                          house[i - 1]["bloqueos"]["desbloqueadas"].get<int>() + 1)
                    << house[i];
                before.push_back(last);
            }
            if (house[i][kHeld].is_string()) last = house[i][kHeld];
        }
        ASSERT_EQ(before.size(), c.tools.size());
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(before[i].starts_with(c.tools[i])) << before[i] << " before release " << i;
    }
}

// Six catches: the sixth hour loses the match and the menu comes back 21.1 s after that death;
// the new match played from it starts clean: hour 0, no lock released, hands empty.
TEST(WholeMatch, ALossAtTheSixthHourReturnsToTheMenuAndTheNextMatchStartsClean) {
    ProgramRun run = play("perdida.json", 25.0, "perdida");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(e2etest::scenes(run.lines),
              (std::vector<std::string>{"EscenaMenu", "EscenaPatio", "EscenaJuego", "EscenaMenu",
                                        "EscenaPatio", "EscenaJuego"}));
    std::vector<json> lost = e2etest::stay(run.lines, "EscenaJuego", 0);
    ASSERT_FALSE(lost.empty());
    EXPECT_EQ(lost.back()["hora"], 6);
    EXPECT_LT(lost.back()["bloqueos"]["desbloqueadas"], lost.back()["bloqueos"]["cuota"]);
    auto sixth = std::find_if(lost.begin(), lost.end(), [](const json& line) { return line["hora"] == 6; });
    ASSERT_NE(sixth, lost.end());
    double menu = e2etest::stay(run.lines, "EscenaMenu", 1).front()["t"];
    // The hour rises 0.5 s after the death; a line a second shows it up to 1 s late.
    EXPECT_NEAR(menu - (*sixth)["t"].get<double>(), 20.6 - 0.5, 0.55);

    std::vector<json> again = e2etest::stay(run.lines, "EscenaJuego", 1);
    ASSERT_GT(again.size(), 3u);
    for (const json& line : again) {
        e2etest::expectCleanStart(line, 3);
        EXPECT_EQ(line["psicopata"]["state"], "resting") << "at rest again";
    }
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
}

// Line for line, whatever the machine's load: the simulated SDKs' answers from their threads
// are seen on the same frames.
TEST(WholeMatch, TheSameReplayGivesTheSameTraceTwice) {
    ProgramRun first = play("camino-facil.json", 5.0, "twice-1");
    ProgramRun second = play("camino-facil.json", 5.0, "twice-2");
    ASSERT_EQ(first.status, 0) << first.log;
    ASSERT_EQ(second.status, 0) << second.log;
    ASSERT_GT(first.lines.size(), 90u);
    ASSERT_EQ(first.lines.size(), second.lines.size());
    for (std::size_t i = 0; i < first.lines.size(); ++i)
        ASSERT_EQ(first.lines[i], second.lines[i]) << "line " << i;
}

// The settings replay raises the look sensitivity from the HUD's settings mid-match and leaves
// for the menu; the next run of the program on the same data folder starts with it.
TEST(WholeMatch, TheSettingsChangedInAMatchAreKeptByTheNextRun) {
    auto data = e2etest::freshFolder("ajustes-reinicio");
    ProgramRun first =
        e2etest::runProgram(data, 900, "--scene EscenaJuego --replay '" + kReplays + "ajustes.json'");
    ASSERT_EQ(first.status, 0) << first.log;
    ASSERT_FALSE(first.lines.empty());
    EXPECT_EQ(first.lines.front()["ajustes"]["sensibilidad"], 2.0) << "the default";
    EXPECT_EQ(first.lines.back()["scene"], "EscenaMenu");
    const json changed = first.lines.back()["ajustes"];
    EXPECT_GT(changed["sensibilidad"], 5.0) << "dragged right";

    ProgramRun second = e2etest::runProgram(data, 120, "--scene EscenaJuego");
    ASSERT_EQ(second.status, 0) << second.log;
    ASSERT_FALSE(second.lines.empty());
    EXPECT_EQ(second.lines.front()["ajustes"], changed);
    EXPECT_EQ(second.lines.back()["ajustes"], changed);
    std::filesystem::remove_all(data);
}

// A knock-out with each weapon, from the menu: the loaded weapon in hand fires, the killer
// lies knocked out for his difficulty's time, comes to far from the player (who waits where
// he stands) and wakes to his rounds again; then the player escapes. The shotgun's hook
// counts as one more lock.
TEST(WholeMatch, EachWeaponKnocksTheKillerOutAndHeComesBackFarFromThePlayer) {
    struct Case {
        const char* replay;
        const char* arma;
        int desbloqueadas;
        double dormido; // seconds knocked out
    };
    const Case cases[] = {{"escopeta.json", "Escopeta", 4, 40.0}, {"cerbatana.json", "Bambu", 5, 25.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replay);
        ProgramRun run = play(c.replay, kAfterTheEscape, std::string("arma-") + c.replay);
        ASSERT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(e2etest::scenes(run.lines), kWholeRoad);
        std::vector<json> house = e2etest::stay(run.lines, "EscenaJuego");
        auto state = [&](std::size_t i) {
            return house[i]["psicopata"].is_object() ? house[i]["psicopata"]["state"].get<std::string>() : "";
        };
        std::size_t out = 0;
        while (out < house.size() && state(out) != "knocked out")
            ++out;
        ASSERT_LT(out, house.size()) << "never knocked out";
        ASSERT_GT(out, 0u);
        EXPECT_EQ(house[out - 1]["cartera"]["arma"], c.arma) << house[out - 1];
        EXPECT_EQ(house[out]["cartera"]["arma"], c.arma);
        EXPECT_EQ(house[out]["cartera"]["municion"], 0) << "the load spent";
        std::size_t back = out;
        while (back < house.size() && state(back) == "knocked out")
            ++back;
        ASSERT_LT(back, house.size()) << "never came to";
        EXPECT_NEAR(house[back]["t"].get<double>() - house[out]["t"].get<double>(), c.dormido, 1.01);
        auto at = [](const json& position) {
            return std::array<double, 3>{position[0], position[1], position[2]};
        };
        auto distance = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
            return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
        };
        std::array<double, 3> fell = at(house[out]["psicopata"]["position"]);
        std::array<double, 3> cameTo = at(house[back]["psicopata"]["position"]);
        std::array<double, 3> player = at(house[back]["jugador"]["position"]);
        EXPECT_GT(distance(cameTo, fell), 5.0) << "he reappears elsewhere";
        EXPECT_GT(distance(cameTo, player), 8.0) << "far from the player";
        EXPECT_EQ(house.back()["bloqueos"]["desbloqueadas"], c.desbloqueadas);
        EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    }
}

// The help panel, opened from the HUD once the player can move, trades a rewarded ad of the
// simulated SDK for the killer's X-ray: the ad on the screen, then the reward, the card closed
// and the X-ray on for its minute; the match goes on to the escape.
TEST(WholeMatch, TheHelpPanelTradesARewardedAdForTheKillersXRay) {
    ProgramRun run = play("truques.json", kAfterTheEscape, "truques");
    e2etest::expectEscape(run, 3, 4);
    std::vector<json> house = e2etest::stay(run.lines, "EscenaJuego");
    std::size_t open = firstLine(
        house, [](const json& l) { return l["truques"]["abierto"] == true; }, 0);
    ASSERT_LT(open, house.size()) << "the panel never opened";
    EXPECT_EQ(house[open]["anuncios"]["recompensas"], 0);
    std::size_t ad = firstLine(
        house, [](const json& l) { return l["anuncios"]["mostrando"] == "REWARD_RELOAD_SHOTGUN"; }, open);
    ASSERT_LT(ad, house.size()) << "no rewarded ad shown";
    std::size_t on = firstLine(
        house, [](const json& l) { return l["truques"]["rayosX"] == true; }, ad);
    ASSERT_LT(on, house.size()) << "no X-ray";
    EXPECT_EQ(house[on]["anuncios"]["recompensas"], 1);
    EXPECT_EQ(house[on]["anuncios"]["mostrando"], nullptr) << "the ad closed itself";
    EXPECT_EQ(house[on]["truques"]["abierto"], false) << "the paid trade closes the card";
    std::size_t off = firstLine(
        house, [](const json& l) { return l["truques"]["rayosX"] == false; }, on);
    ASSERT_LT(off, house.size()) << "the X-ray never ended";
    EXPECT_NEAR(house[off]["t"].get<double>() - house[on]["t"].get<double>(), 60.0, 1.01);
    EXPECT_EQ(house.back()["anuncios"]["recompensas"], 1) << "one trade, one reward";
}

// The player locks himself in the room he wakes in ("l" on its door) and waits: the killer's
// rounds bring him to the locked door, he stands at it through its stages and kicks it in (it
// stays broken, no longer locked), comes through and catches the player.
TEST(WholeMatch, ALockedDoorIsKickedInAndTheKillerComesThrough) {
    ProgramRun run = play("puerta-pateada.json", 0.0, "puerta-pateada");
    ASSERT_EQ(run.status, 0) << run.log;
    std::vector<json> house = e2etest::stay(run.lines, "EscenaJuego");
    ASSERT_FALSE(house.empty());
    EXPECT_EQ(house.front()["puertas"], (json{{"bloqueadas", 0}, {"rotas", 0}}));
    std::size_t locked = firstLine(
        house, [](const json& l) { return l["puertas"]["bloqueadas"] == 1; }, 0);
    ASSERT_LT(locked, house.size()) << "the player never locked a door";
    std::size_t kicked = firstLine(
        house, [](const json& l) { return l["puertas"]["rotas"] == 1; }, locked);
    ASSERT_LT(kicked, house.size()) << "the door was never kicked in";
    EXPECT_EQ(house[kicked]["puertas"]["bloqueadas"], 0) << "a broken door is no longer locked";
    EXPECT_EQ(house[kicked - 1]["psicopata"]["state"], "at a door") << house[kicked - 1];
    for (std::size_t i = locked; i < kicked; ++i)
        EXPECT_EQ(house[i]["hora"], 0) << "the door held him off: " << house[i];
    std::size_t caught = firstLine(
        house, [](const json& l) { return l["hora"] == 1; }, kicked);
    ASSERT_LT(caught, house.size()) << "he never came through";
    EXPECT_LT(house[caught]["t"].get<double>() - house[kicked]["t"].get<double>(), 5.0) << "at once";
    for (std::size_t i = kicked; i < house.size(); ++i)
        EXPECT_EQ(house[i]["puertas"]["rotas"], 1) << "it stays broken";
}
