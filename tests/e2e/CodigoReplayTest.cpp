// The codes replay through the program: in the menu it opens the code panel, types "blanz" into
// the field, accepts it and plays with the intro skipped; the trace shows the code accepted in the
// menu, then received by the house, whose showcase for it is the one shown.
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

TEST(CodigoReplay, ACodeTypedInTheMenuShowsItsShowcaseInTheHouse) {
    auto folder =
        std::filesystem::temp_directory_path() / ("sextahora-e2e-codigo-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto trace = folder / "trace.jsonl";
    std::string command = "'" SEXTAHORA_PROGRAM "' --headless --replay '" SEXTAHORA_SOURCE_DIR
                          "/data/replays/codigo.json' --frames 600 --data-dir '" +
                          (folder / "data").string() + "' --trace '" + trace.string() + "' > '" +
                          (folder / "log.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    bool accepted = false, shown = false;
    std::ifstream in(trace);
    for (std::string text; std::getline(in, text);) {
        nlohmann::json line = nlohmann::json::parse(text);
        const nlohmann::json& codigo = line["codigo"];
        if (line["scene"] == "EscenaMenu") {
            ASSERT_TRUE(codigo.is_object()) << line;
            EXPECT_EQ(codigo["recibido"], nullptr);
            accepted = accepted || codigo["aceptado"] == "BLANZ";
            EXPECT_EQ(codigo["componiendo"], "") << "a replay types committed text only";
        } else if (line["scene"] == "EscenaJuego") {
            EXPECT_TRUE(accepted) << "the code was accepted in the menu before the house";
            EXPECT_EQ(codigo, (nlohmann::json{{"aceptado", nullptr},
                                              {"componiendo", nullptr},
                                              {"recibido", "BLANZ"},
                                              {"vitrina", "PelmoraGamePlay"}}))
                << line;
            shown = true;
        }
    }
    EXPECT_TRUE(accepted) << "no line of the menu holds the accepted code";
    EXPECT_TRUE(shown) << "the house never loaded";
    std::filesystem::remove_all(folder);
}
