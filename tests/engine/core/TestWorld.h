/*
 * World makes its folder, starts a runtime on it, and lets a test advance that runtime by whole
 * frames of a chosen length. To use Recorder in scene data, a test first calls registerTestTypes,
 * then points the journal at a vector of its own.
 */
#pragma once
// A runtime on the core test data, with its own temporary persistent folder, and a
// behaviour that records its steps.
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace coretest {

// The process id keeps test runs that overlap apart. Within one process the same name gives the
// same path and wipes what is there, so two worlds alive at once need different names.
inline std::filesystem::path freshFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("sextahora-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

struct World {
    explicit World(const std::string& name = "core")
        : folder(freshFolder(name)),
          runtime(engine::RuntimeOptions{SEXTAHORA_SOURCE_DIR "/tests/engine/core/data", folder, false}) {}
    ~World() = default;
    void frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i)
            runtime.frame(dt);
    }
    // Must stay declared before `runtime`: members are initialised in this order, and the
    // runtime's options take the finished folder.
    std::filesystem::path folder;
    engine::Runtime runtime;
};

// Appends "<label>.<step>" to a shared journal.
class Recorder : public engine::Behaviour {
public:
    // Not owned. While it is null, steps are dropped. Whoever sets it must clear it before the
    // vector dies.
    static inline std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    int count = 0;
    engine::Ref<engine::GameObject> other;

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void ping() { note("ping"); }
    void add(int amount) { count += amount; }

    void note(const std::string& step) {
        if (journal) journal->push_back(label + "." + step);
    }
    // These strings are the names scene data must use; a misspelt field fails the load.
    static void reflect(engine::Reflector<Recorder>& r) {
        r.field("label", &Recorder::label).field("count", &Recorder::count).field("other", &Recorder::other);
        r.method("ping", &Recorder::ping).method("add", &Recorder::add);
    }
};

inline void registerTestTypes() {
    engine::TypeRegistry::add<Recorder>("Recorder");
}

} // namespace coretest
