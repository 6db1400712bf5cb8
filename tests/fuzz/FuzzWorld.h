#pragma once
// What the fuzz targets share: a data root of their own beside the game's data (its
// scenes and shaders linked in, its resources copied), and a folder for preferences and saves.
// Invariants of every target: no crash, no hang, bounded memory; bad input is a logged error.
#include "GameTypes.h"
#include "tests/support/TestRuntime.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Resources.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

namespace fs = std::filesystem;

using testsupport::kGameData;

// Stops the run at once: a broken invariant is a finding like a crash.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// In memory where the system has it: the stores sync every write to disk, which would
// otherwise cost more than the rest of an input.
inline fs::path folder(const std::string& name) {
    std::error_code missing;
    fs::path base = fs::is_directory("/dev/shm", missing) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path path = base / ("sextahora-fuzz-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(path);
    return path;
}

inline void writeFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

// A data root whose scenes/Fuzz.json, Resources/Fuzz/ and shaders/Fuzz.json a target
// writes, and an empty scene "Vacia"; everything else is the game's own.
inline fs::path dataRoot() {
    static const fs::path root = [] {
        fs::path r = folder("data");
        fs::create_directories(r / "scenes");
        fs::create_directories(r / "Resources" / "Fuzz");
        fs::create_directories(r / "shaders");
        std::error_code ignored;
        // Copied, not linked: a resource path that leaves its root through a link is refused.
        for (auto& entry : fs::directory_iterator(kGameData / "Resources"))
            fs::copy(entry.path(), r / "Resources" / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing, ignored);
        for (auto& entry : fs::directory_iterator(kGameData / "scenes"))
            fs::create_symlink(entry.path(), r / "scenes" / entry.path().filename(), ignored);
        for (auto& entry : fs::directory_iterator(kGameData / "shaders"))
            fs::create_symlink(entry.path(), r / "shaders" / entry.path().filename(), ignored);
        fs::create_symlink(kGameData / "ProjectSettings.json", r / "ProjectSettings.json", ignored);
        writeFile(r / "scenes" / "Vacia.json", R"({"objects": []})");
        return r;
    }();
    return root;
}

// One runtime for the whole process, on the fuzz data root with the game's types and
// start-up hook: making one costs far more than a small input. Each input begins with
// next(), which leaves it as a new one (no object, no scene; the start-up hook runs at the
// next load) and forgets the files the target writes. The log is not echoed, so the
// fuzzer's output stays readable; a target captures what it checks after next().
// Whether each input's first load makes the game's start-up services (ads, analytics,
// connectivity, the debug overlay), as a run's start does. A reader other than a scene's
// needs none of them, and they cost more than its input.
enum class Services { Started, LeftOut };

struct World {
    engine::Runtime runtime;

    // The process's one world; the first call chooses its services.
    static World& shared(Services services = Services::Started) {
        static World world(services);
        return world;
    }
    // The runtime as new, and the given resources read again from their files.
    World& next(std::initializer_list<const char*> rewritten = {}) {
        runtime.reset();
        for (const char* path : rewritten)
            runtime.resources().forget(path);
        return *this;
    }
    void frames(int count) { testsupport::frames(runtime, count); }

private:
    explicit World(Services services) : runtime(options(services)) { game::install(runtime); }
    static engine::RuntimeOptions options(Services services) {
        game::registerTypes();
        engine::Log::setEcho(false);
        if (services == Services::LeftOut) leaveOutServices();
        return engine::RuntimeOptions{dataRoot(), folder("persistent")};
    }
    // The game's configuration, with the start-up services turned off.
    static void leaveOutServices() {
        const char* configuration = "Resources/Settings/GameConfiguration.json";
        nlohmann::json settings = nlohmann::json::parse(std::ifstream(kGameData / configuration));
        settings["disableCoreBootstrapping"] = true;
        writeFile(dataRoot() / configuration, settings.dump());
    }
};

} // namespace fuzz
