#pragma once
// A runtime with one online service's component alone, on the simulated SDKs (answering on
// their workers), and a persistent data folder of its own.
#include "BoundedRun.h"

#include "sdk/online/OnlineServices.h"
#include "sdk/online/SimulatedAnalytics.h"
#include "sdk/online/SimulatedSignIn.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <filesystem>
#include <functional>

namespace onlinetest {

inline std::filesystem::path freshFolder(const std::string& name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sextahora-online-" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

class OnlineWorld {
public:
    explicit OnlineWorld(const std::string& name)
        : folder(freshFolder(name)), runtime(engine::RuntimeOptions{SEXTAHORA_DATA_DIR, folder}) {
        engine::Log::setEcho(false);
    }
    ~OnlineWorld() { std::filesystem::remove_all(folder); }

    sdk::online::OnlineServices& services() { return runtime.system<sdk::online::OnlineServices>(); }
    template <class T> T& add(const std::string& name) { return runtime.createObject(name).addComponent<T>(); }

    void frame() { runtime.frame(1.0f / 60.0f); }
    // Frames until done, at most 2 s of wall time and 500 frames.
    bool runUntil(const std::function<bool()>& done) {
        return testing_support::runUntil([this] { frame(); }, done, 2.0, 500);
    }

    std::filesystem::path folder;
    engine::LogCapture log;
    engine::Runtime runtime;
};

} // namespace onlinetest
