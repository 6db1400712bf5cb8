#pragma once
// A runtime with one online service's component alone, on the simulated SDKs (answering on
// their workers), and a persistent data folder of its own.
#include "BoundedRun.h"
#include "TestRuntime.h"

#include "sdk/online/OnlineServices.h"
#include "sdk/online/SimulatedAnalytics.h"
#include "sdk/online/SimulatedSignIn.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <filesystem>
#include <functional>

namespace onlinetest {

class OnlineWorld : public testsupport::TestRuntime {
public:
    explicit OnlineWorld(const std::string& name) : TestRuntime("online-" + name) {
        engine::Log::setEcho(false);
    }

    sdk::online::OnlineServices& services() { return runtime.system<sdk::online::OnlineServices>(); }
    template <class T> T& add(const std::string& name) {
        return runtime.createObject(name).addComponent<T>();
    }

    void frame() { runtime.frame(1.0f / 60.0f); }
    // Frames until done, at most 2 s of wall time and 500 frames.
    bool runUntil(const std::function<bool()>& done) {
        return testing_support::runUntil([this] { frame(); }, done, 2.0, 500);
    }

    engine::LogCapture log;
};

} // namespace onlinetest
