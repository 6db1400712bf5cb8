/*
 * Lets a test check the order of lifecycle steps: World supplies the runtime that drives the
 * callbacks, and each Recorder writes them to one journal. Call registerTestTypes before anything
 * looks up Recorder by its registered name.
 */
#pragma once
// A runtime on the core test data, with its own temporary persistent folder, and a
// behaviour that records its steps.
#include "engine/scene/Fields.h"
#include "tests/support/TestRuntime.h"

#include <string>
#include <vector>

namespace coretest {

using testsupport::freshFolder;

struct World : testsupport::TestRuntime {
    explicit World(const std::string& name = "core")
        : TestRuntime(name, SEXTAHORA_SOURCE_DIR "/tests/engine/core/data") {}
};

// Appends "<label>.<step>" to a shared journal.
class Recorder : public engine::Behaviour {
public:
    // Not owned and shared by every Recorder. While it is null nothing is recorded; a test that
    // sets it must reset it before its vector dies.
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

    // With the default label, awake appends "r.awake".
    void note(const std::string& step) {
        if (journal) journal->push_back(label + "." + step);
    }
    // These strings are the names by which the fields and methods are reflected, so they must
    // match the test data that uses them.
    static void reflect(engine::Reflector<Recorder>& r) {
        r.field("label", &Recorder::label).field("count", &Recorder::count).field("other", &Recorder::other);
        r.method("ping", &Recorder::ping).method("add", &Recorder::add);
    }
};

inline void registerTestTypes() {
    engine::TypeRegistry::add<Recorder>("Recorder");
}

} // namespace coretest
