// The Halloween house's road, recorded by tools/play-route --shotgun --variant Halloween and
// played through the program with --variant Halloween: the spider walks the hall until the
// player, after the hook and the killer, reloads and shoots it; it stays dead to the escape.
// The trace shows it. A variant the data does not hold stops the program.
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Both tests run the program as a child process in a folder named after the process id, so that
// runs side by side don't share files. The first reads the trace back, keeps the lines of the
// house and follows the spider through them in order; the second only needs the exit code and the
// log of a one-frame run.
TEST(HalloweenReplay, ThePlayerShootsTheSpiderInTheHalloweenHouseAndEscapes) {
    auto folder =
        std::filesystem::temp_directory_path() / ("sextahora-halloween-run-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id would mix its saved data into this run.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string command = "'" SEXTAHORA_PROGRAM
                                "' --headless --variant Halloween --replay '" SEXTAHORA_SOURCE_DIR
                                "/data/replays/halloween.json' --frames 10000 --data-dir '" +
                                folder.string() + "' --trace '" + (folder / "trace.jsonl").string() +
                                "' > '" + (folder / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    std::vector<nlohmann::json> house; // the trace's lines in the game scene
    std::ifstream in(folder / "trace.jsonl");
    std::string last;
    for (std::string line; std::getline(in, line);) {
        nlohmann::json state = nlohmann::json::parse(line);
        // Kept for every line, whatever its scene, so after the loop it names the scene in which
        // the trace ended.
        last = state["scene"];
        if (last == "EscenaJuego") house.push_back(state);
    }
    std::filesystem::remove_all(folder);
    // The first and last elements are read below, which an empty vector doesn't have.
    ASSERT_FALSE(house.empty());
    EXPECT_EQ(last, "EscenaSalida") << "and escaped";

    const nlohmann::json& first = house.front()["halloween"];
    ASSERT_TRUE(first.is_object()) << "the variant holds the event";
    EXPECT_EQ(first["araña"]["dead"], false);
    bool walked = false;
    // The size stands for "not dead yet", as no line has that index.
    std::size_t killed = house.size();
    for (std::size_t i = 0; i < house.size(); ++i) {
        const nlohmann::json& araña = house[i]["halloween"]["araña"];
        walked = walked || araña["walking"] == true;
        if (araña["dead"] == true && killed == house.size()) killed = i;
        if (killed < house.size()) {
            EXPECT_EQ(araña["dead"], true) << "dead for good, at " << house[i]["t"];
            EXPECT_EQ(araña["walking"], false) << "at " << house[i]["t"];
        }
    }
    EXPECT_TRUE(walked) << "it walked the hall before";
    // Must hold before house[killed] is read, or the index would be past the end.
    ASSERT_LT(killed, house.size()) << "the shot killed the spider";
    const nlohmann::json& muerta = house[killed]["halloween"]["araña"]["position"];
    // Index 1 is the height, y, in the line where the death first shows.
    EXPECT_NEAR(double(muerta[1]), 0.0, 0.3) << "on the ground floor's hall";
    EXPECT_GE(house.back()["halloween"]["sustos"], 1) << "a camera scare played on the way";
}

TEST(HalloweenReplay, TheProgramRefusesAVariantTheDataDoesNotHold) {
    struct Caso {
        const char* variant;
        int status;
    };
    auto folder = std::filesystem::temp_directory_path() / ("sextahora-variant-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // One name the data holds, one it doesn't, and one with path steps in it, which must be
    // refused like an unknown name.
    for (const Caso& c : {Caso{"Halloween", 0}, Caso{"Navidad", 1}, Caso{"/../../scenes/EscenaMenu", 1}}) {
        const std::string log = (folder / "log.txt").string();
        const std::string command =
            "'" SEXTAHORA_PROGRAM "' --headless --scene EscenaJuego --frames 1 --variant '" +
            std::string(c.variant) + "' --data-dir '" + folder.string() + "' > '" + log + "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << c.variant;
        std::ifstream in(log);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The message must appear exactly when the run is meant to fail, so exit code 1 for some
        // other reason doesn't pass. Each run's redirection empties the log first, so no text
        // carries over from the case before.
        EXPECT_EQ(text.find("There is no variant") != std::string::npos, c.status == 1)
            << c.variant << ": " << text;
    }
    std::filesystem::remove_all(folder);
}
