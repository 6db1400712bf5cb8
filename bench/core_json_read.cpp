// Reading data files at the size cap: each shape of a 16 MiB file is read, or refused, in
// time that grows with its size alone.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/JsonFile.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

// The files are large: the folder goes when the program ends.
struct Scratch {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sextahora-bench-json-" + std::to_string(getpid()));
    Scratch() { std::filesystem::create_directories(folder / "scenes"); }
    ~Scratch() { std::filesystem::remove_all(folder); }
};

const std::filesystem::path& scratch() {
    static const Scratch scratch;
    return scratch.folder;
}

// A file just under the cap: the head, then the repeated item up to the size, then the tail.
std::filesystem::path fileOf(const std::string& name, const std::string& head, const std::string& item,
                             const std::string& tail) {
    std::filesystem::path file = scratch() / "scenes" / (name + ".json");
    std::string text = head + item;
    while (text.size() + 1 + item.size() + tail.size() <= kMaxDataFileBytes) {
        text += ',';
        text += item;
    }
    text += tail;
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

void readFileOf(benchmark::State& state, const std::filesystem::path& file) {
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(readJsonFile(file));
        } catch (const LoadError&) {
            state.SkipWithError("the file was refused");
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) *
                            std::int64_t(std::filesystem::file_size(file)));
}

// A replay's shape: one list of a few hundred thousand small records.
void ReadListOfRecords(benchmark::State& state) {
    readFileOf(state, fileOf("Records", "{\"events\": [", "{\"time\": 1.5, \"press\": \"w\"}", "]}"));
}
BENCHMARK(ReadListOfRecords)->Unit(benchmark::kMillisecond);

// The worst shape for a reader that revisits a list as each of its objects closes.
void ReadListOfEmptyObjects(benchmark::State& state) {
    readFileOf(state, fileOf("Empty", "{\"objects\": [", "{}", "]}"));
}
BENCHMARK(ReadListOfEmptyObjects)->Unit(benchmark::kMillisecond);

void ReadListOfNumbers(benchmark::State& state) {
    readFileOf(state, fileOf("Numbers", "[", "123456.789", "]"));
}
BENCHMARK(ReadListOfNumbers)->Unit(benchmark::kMillisecond);

// A scene of a million empty objects is refused at the objects' cap.
void LoadSceneOfEmptyObjects(benchmark::State& state) {
    fileOf("Empty", "{\"objects\": [", "{}", "]}");
    Log::setEcho(false);
    Runtime runtime(RuntimeOptions{scratch(), scratch() / "prefs", false});
    for (auto _ : state) {
        if (runtime.loadSceneNow("Empty")) state.SkipWithError("the scene was not refused");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) *
                            std::int64_t(std::filesystem::file_size(scratch() / "scenes" / "Empty.json")));
    Log::setEcho(true);
}
BENCHMARK(LoadSceneOfEmptyObjects)->Unit(benchmark::kMillisecond);

} // namespace
