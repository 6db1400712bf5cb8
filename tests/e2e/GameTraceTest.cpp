// The game-state trace through the real house: a line a second of game time and one at
// each scene change, with the keys a reader relies on.
#include "GameTrace.h"
#include "tests/support/GameRun.h"

#include "engine/core/Runtime.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

// Checks the trace from both ends. The first test steps the runtime itself, hands each finished
// frame to the trace and parses the text it gathered; the second runs the whole program as a child
// process and judges it by its exit code. In the first, the trace must be called after every
// frame, since it writes only from there.
TEST(GameTrace, WritesALineEachGameSecondAndAtEachSceneChange) {
    testsupport::GameRun game("trace");
    Runtime& runtime = game.runtime;
    ASSERT_TRUE(runtime.loadSceneNow("EscenaJuego"));
    std::ostringstream out;
    game::GameTrace trace(runtime, out);
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.frame(1.0f / 60.0f);
            trace.afterFrame();
        }
    };
    run(200); // 3.3 s: lines at 0, 1, 2 and 3 s
    // Loading the scene gives the trace no call of its own; the single frame after it does, and
    // that is where the fifth line comes from.
    ASSERT_TRUE(runtime.loadSceneNow("EscenaMenu"));
    run(1);

    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    // Four lines for the seconds and one for the scene change. The test must stop here on another
    // count, because the code below indexes up to lines[4].
    ASSERT_EQ(lines.size(), 5u) << out.str();
    for (std::size_t i = 0; i < 4; ++i) {
        const nlohmann::json& line = lines[i];
        EXPECT_EQ(line["scene"], "EscenaJuego");
        // The tolerance is a little over one frame, 1/60 s or about 0.017 s, as a line can only be
        // written at a frame's end.
        EXPECT_NEAR(line["t"].get<double>(), double(i), 0.02) << line;
        // Stops before the keys below are read: looking up a key in a null through a const
        // reference throws.
        ASSERT_TRUE(line["jugador"].is_object()) << line;
        EXPECT_EQ(line["jugador"]["position"].size(), 3u);
        EXPECT_TRUE(line["jugador"]["yaw"].is_number());
        EXPECT_EQ(line["jugador"]["crouched"], false);
        EXPECT_EQ(line["jugador"]["dead"], false);
        EXPECT_EQ(line["jugador"]["turning"], false);
        EXPECT_EQ(line["hora"], 0);
        EXPECT_EQ(line["psicopata"]["state"], "resting") << line;
        EXPECT_EQ(line["psicopata"]["position"].size(), 3u);
        // The whole object is compared, so a key added to it fails here as well as a changed
        // value.
        EXPECT_EQ(line["cartera"],
                  nlohmann::json(
                      {{"objeto", nullptr}, {"arma", nullptr}, {"hueso", nullptr}, {"municion", nullptr}}));
        EXPECT_EQ(line["bloqueos"], nlohmann::json({{"desbloqueadas", 0}, {"cuota", 5}}))
            << "Dificil's quota";
        EXPECT_EQ(line["anuncios"],
                  nlohmann::json(
                      {{"mostrando", nullptr}, {"intersticiales", 0}, {"recompensas", 0}, {"banner", false}}))
            << "the start-up's ads manager, nothing shown in the house";
        EXPECT_EQ(line["devoluciones"], 0) << "nothing fell below the house";
        EXPECT_EQ(line["conectividad"], nlohmann::json({{"estado", "off"}, {"fallos", 0}, {"popup", false}}))
            << "the configuration asks for no connection";
        EXPECT_TRUE(line["analitica"]["login"].is_boolean()) << line;
        EXPECT_EQ(line["puertas"]["rotas"], 0) << line;
        EXPECT_EQ(line["ajustes"]["sensibilidad"], 2.0) << "the stored default";
    }
    EXPECT_EQ(lines[4]["scene"], "EscenaMenu");
    // A key that is absent passes like one holding null, since indexing a non-const object adds
    // the missing key as null.
    for (const char* key : {"jugador", "hora", "psicopata", "cartera", "bloqueos"})
        EXPECT_TRUE(lines[4][key].is_null()) << "the menu has no " << key;
}

// The program's --trace: a trace it cannot write (a full disk) ends the run with an error.
TEST(GameTrace, ATraceThatCannotBeWrittenFailsTheRun) {
    testsupport::TempFolder folder("trace-run");
    auto run = [&](const std::string& trace) {
        std::string command =
            "'" SEXTAHORA_PROGRAM "' --headless --scene EscenaMenu --frames 3 --data-dir '" +
            folder.string() + "' --trace '" + trace + "' > '" + (folder / "log.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        // A run ended by a signal gives -1, which matches neither expected code, so a crash can't
        // pass for the error exit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run((folder / "trace.jsonl").string()), 0);
    EXPECT_FALSE(std::filesystem::is_empty(folder / "trace.jsonl"));
    // This device opens normally and refuses the writes, so the program has to notice the failed
    // write and not just a failed open.
    EXPECT_EQ(run("/dev/full"), 1);
}
