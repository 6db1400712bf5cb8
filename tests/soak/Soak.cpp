// soak: whole matches under random input for a long run (./test --soak, built with the
// sanitizers there). From the menu the random hands start matches, change the settings and
// the options, play in the yard and the house and go back through the settings' menu button
// or the lost match. The resident memory is sampled, and the game's state written as a trace
// line, every ten seconds of game time; at the end the preferences and the language's save
// file must read back clean as the game last set them. Exit 0 when nothing went wrong; 1 with
// every fault named.
#include "FilesCheck.h"
#include "RandomPlayer.h"

#include "GameTrace.h"
#include "GameTypes.h"
#include "Scripts/Jugador.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kSampleEvery = 600; // frames: ten seconds of game time
constexpr int kMinute = 3600;     // frames
// The memory rule: from the first minute on, the highest sample of the run's last quarter may
// lie at most this far above the highest between minute 1 and the end of the first quarter.
// Runs shorter than kMemoryRuleFrames visit the house too few times to compare.
constexpr double kGrowthLimitMb = 16.0;
constexpr int kMemoryRuleFrames = 100'000;

double residentMb() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Sample {
    int frame;
    double mb;
};

// Every error, exception and warning goes to the log file; errors are counted as faults.
class LogWatch {
public:
    explicit LogWatch(const fs::path& file) : m_file(file) {
        engine::Log::setEcho(false);
        m_sink = engine::Log::addSink([this](const engine::LogLine& line) {
            if (line.type == engine::LogType::Log) return;
            m_file << int(line.type) << " " << line.text << "\n";
            if (line.type == engine::LogType::Warning) {
                ++warnings;
            } else if (errors++ < 10) {
                first.push_back(line.text);
            }
        });
    }
    ~LogWatch() { engine::Log::removeSink(m_sink); }

    int errors = 0, warnings = 0;
    std::vector<std::string> first;

private:
    std::ofstream m_file;
    int m_sink = 0;
};

// Where the game went: scene visits by name and the player's deaths.
struct Tally {
    std::map<std::string, int> visits;
    int deaths = 0;
    int scene = -1;
    bool dead = false;

    void afterFrame(engine::Runtime& runtime) {
        if (runtime.activeScene().handle != scene) {
            scene = runtime.activeScene().handle;
            ++visits[runtime.activeScene().name];
        }
        Jugador* jugador = runtime.findObjectOfType<Jugador>();
        bool now = jugador && jugador->muerto;
        deaths += now && !dead ? 1 : 0;
        dead = now;
    }
};

// The memory rule over the samples; empty when it holds, or the run is too short for it.
std::string memoryFault(const std::vector<Sample>& samples, int frames, double& growth) {
    growth = 0.0;
    if (frames < kMemoryRuleFrames) return {};
    double early = 0.0, late = 0.0;
    for (const Sample& s : samples) {
        if (s.frame >= kMinute && s.frame <= frames / 4) early = std::max(early, s.mb);
        if (s.frame >= frames - frames / 4) late = std::max(late, s.mb);
    }
    growth = late - early;
    if (growth <= kGrowthLimitMb) return {};
    return fmt::format("resident memory grew {:.1f} MB from the first quarter to the last (limit {:.0f} MB)",
                       growth, kGrowthLimitMb);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"soak: whole matches under random input"};
    int frames = 1'000'000;
    std::uint32_t seed = 1;
    fs::path out = "soak";
    app.add_option("--frames", frames, "frames to run (1/60 s each)")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "seed of the random input and of the matches' choices");
    app.add_option("--out", out,
                   "folder for the data folder, the memory samples and the log (emptied first)");
    CLI11_PARSE(app, argc, argv);

    fs::remove_all(out);
    fs::create_directories(out / "data");
    LogWatch log(out / "soak.log");
    std::ofstream samplesFile(out / "rss.csv");
    samplesFile << "frame,rss_mb\n";
    std::ofstream traceFile(out / "trace.jsonl");
    std::vector<Sample> samples;
    Tally tally;
    std::vector<std::string> faults;
    int ran = 0;
    auto started = std::chrono::steady_clock::now();
    {
        game::registerTypes();
        engine::RuntimeOptions options;
        options.persistentDataPath = out / "data";
        engine::Runtime runtime(options);
        game::install(runtime);
        engine::Random::seed(seed);
        runtime.system<engine::InputSystem>().setBackend(std::make_unique<soak::RandomPlayer>(runtime, seed));
        if (!runtime.loadSceneNow("EscenaMenu")) return 1;
        for (; ran < frames; ++ran) {
            runtime.frame(kFrameTime);
            tally.afterFrame(runtime);
            if (runtime.quitRequested()) {
                faults.push_back(fmt::format("the game quit at frame {}", ran));
                break;
            }
            if (ran % kSampleEvery == 0) {
                samples.push_back({ran, residentMb()});
                samplesFile << ran << "," << fmt::format("{:.1f}", samples.back().mb) << std::endl;
                traceFile << game::traceState(runtime).dump() << "\n";
            }
        }
        for (std::string& fault : soak::checkFiles(runtime))
            faults.push_back(std::move(fault));
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    double growth = 0.0;
    if (std::string fault = memoryFault(samples, ran, growth); !fault.empty()) faults.push_back(fault);
    if (log.errors > 0) faults.push_back(fmt::format("{} errors logged", log.errors));
    std::string visits;
    for (auto& [scene, count] : tally.visits)
        visits += fmt::format(" {} {}", scene, count);
    double peak = 0.0;
    for (const Sample& s : samples)
        peak = std::max(peak, s.mb);
    fmt::print("soak: {} frames ({:.0f} s of game time) in {:.0f} s, seed {}\n", ran, ran * kFrameTime, wall,
               seed);
    fmt::print("scenes:{}; deaths {}; errors {}, warnings {}\n", visits, tally.deaths, log.errors,
               log.warnings);
    if (!samples.empty())
        fmt::print(
            "resident memory: {:.1f} MB at the start, peak {:.1f} MB, {:.1f} MB at the end; growth {:.1f} MB "
            "(limit {:.0f} MB; samples in {})\n",
            samples.front().mb, peak, samples.back().mb, growth, kGrowthLimitMb, (out / "rss.csv").string());
    for (const std::string& line : log.first)
        fmt::print("error: {}\n", line);
    for (const std::string& fault : faults)
        fmt::print("FAULT: {}\n", fault);
    return faults.empty() ? 0 : 1;
}
