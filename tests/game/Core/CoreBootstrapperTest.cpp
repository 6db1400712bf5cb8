/*
 * Runs the start-up of the persistent services against data folders prepared for each test and
 * compares the root objects left in the world with the services expected. The normal run loads a
 * scene twice, to show that start-up happens once and its services outlive the scene. The failing
 * runs damage one data file before the world is built and expect only the services that come
 * before the damage. The last test puts a probe into a service template and into a scene to see
 * what is registered when each wakes.
 */
#include "tests/support/GameWorld.h"

#include "Core/GameConfigurationAccesor.h"

#include "engine/core/Log.h"

#include <fstream>
#include <gtest/gtest.h>

using coretest::GameWorld;
namespace fs = std::filesystem;

namespace {

// In order of creation. The tests compare it whole with the world's roots, so an extra, missing or
// misplaced service fails.
const std::vector<std::string> kServices = {"GameConfigurationAccesorObject", "DebugRenderer", "AdsManager",
                                            "AnalyticsLogger", "ConnectivityManager"};

void write(const fs::path& file, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // world reads it. Existing contents are replaced.
    std::ofstream(file) << text;
}

// Notes, in its creation step, whether the first service was already registered.
class StartupProbe : public engine::Behaviour {
public:
    // Static because the probes are built from data by type name and the tests hold no pointer to
    // them. It outlives a world, so it must be cleared before use.
    static inline std::vector<std::string> seen;
    void awake() override {
        bool registered = PersistentUniqueSingleton<GameConfigurationAccesor>::Instance() != nullptr;
        seen.push_back(gameObject().name() + (registered ? " after" : " before"));
    }
};

} // namespace

TEST(CoreBootstrapper, CreatesTheFiveServicesInOrderOnceAndKeepsThem) {
    GameWorld world("startup", coretest::gameDataRoot("startup"), true);
    ASSERT_TRUE(world.runtime.loadSceneNow("Vacia"));
    EXPECT_EQ(world.roots(), kServices);

    auto* accesor = PersistentUniqueSingleton<GameConfigurationAccesor>::Instance();
    ASSERT_NE(accesor, nullptr);
    ASSERT_NE(accesor->Settings(), nullptr);
    EXPECT_FALSE(accesor->Settings()->internetConnectionRequired);

    world.frames(2);
    ASSERT_TRUE(world.runtime.loadSceneNow("Vacia"));
    world.frames(2);
    EXPECT_EQ(world.roots(), kServices) << "a second scene load neither repeats start-up nor loses a service";
    // The same address, so the service was kept and not made again under the same name.
    EXPECT_EQ(PersistentUniqueSingleton<GameConfigurationAccesor>::Instance(), accesor);
}

TEST(CoreBootstrapper, StopsWhereItsDataFails) {
    // One way for start-up to stop: the change made to the data, the services already created by
    // then, which stay, and the number of errors logged.
    struct Case {
        const char* name;
        std::function<void(const fs::path& resources)> change;
        std::vector<std::string> created;
        int errors;
    };
    const Case cases[] = {
        {"disabled",
         [](const fs::path& r) {
             // Switching start-up off is a choice and not a failure, hence no errors.
             write(r / "Settings/GameConfiguration.json", R"({"disableCoreBootstrapping": true})");
         },
         {},
         0},
        {"no configuration",
         [](const fs::path& r) { fs::remove(r / "Settings/GameConfiguration.json"); },
         {},
         1},
        {"no ads template",
         [](const fs::path& r) { fs::remove(r / "Prefabs/AdsManager.json"); },
         {"GameConfigurationAccesorObject", "DebugRenderer"},
         1},
        {"broken analytics template",
         [](const fs::path& r) {
             // Well-formed JSON that is still turned down as a template; the three services before
             // it remain.
             write(r / "Prefabs/AnalyticsLogger.json", R"({"name": "A", "colour": 1})");
         },
         {"GameConfigurationAccesorObject", "DebugRenderer", "AdsManager"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path root = coretest::gameDataRoot("startup-fails");
        c.change(root / "Resources");
        // Created before the world, so that errors from start-up itself are counted.
        engine::LogCapture log;
        GameWorld world("startup-fails", root, true);
        ASSERT_TRUE(world.runtime.loadSceneNow("Vacia"));
        EXPECT_EQ(world.roots(), c.created);
        ASSERT_TRUE(world.runtime.loadSceneNow("Vacia"));
        EXPECT_EQ(world.roots(), c.created) << "nothing is created later either";
        EXPECT_EQ(log.errors(), c.errors);
    }
}

TEST(CoreBootstrapper, EachServiceIsRegisteredBeforeTheNextAndBeforeTheScenesObjects) {
    // The type must be known by name before a template or scene that mentions it is loaded.
    engine::TypeRegistry::add<StartupProbe>("StartupProbe");
    fs::path root = coretest::gameDataRoot("startup-probe");
    // The probe takes the place of the usual contents of the third service, so it wakes in the
    // middle of start-up.
    write(root / "Resources/Prefabs/AdsManager.json",
          R"({"name": "AdsManager", "components": [{"type": "StartupProbe"}]})");
    StartupProbe::seen.clear();
    GameWorld world("startup-probe", root, true);
    ASSERT_TRUE(world.runtime.loadSceneNow("ConSonda"));
    EXPECT_EQ(StartupProbe::seen, (std::vector<std::string>{"AdsManager after", "Sonda after"}));
}
