#include "Core/CoreBootstrapper.h"

#include "UserConfig/GameConfigurationScriptableObject.h"

#include "engine/scene/Resources.h"

namespace {
// Each service registers itself while it is created, so later ones can rely on earlier ones.
constexpr const char* kServiceTemplates[] = {
    "Prefabs/GameConfigurationAccesorObject",
    "Prefabs/DebugRenderer",
    "Prefabs/AdsManager",
    "Prefabs/AnalyticsLogger",
    "Prefabs/ConnectivityManager",
};
} // namespace

void CoreBootstrapper::Spawn() {
    auto configuration =
        engine::Resources::load<GameConfigurationScriptableObject>("Settings/GameConfiguration");
    if (!configuration || configuration->disableCoreBootstrapping) return;
    engine::Runtime& runtime = engine::Runtime::current();
    for (const char* path : kServiceTemplates) {
        auto prefab = engine::Resources::load<engine::Prefab>(path);
        engine::GameObject* service = prefab ? runtime.instantiate(*prefab) : nullptr;
        if (!service) return; // the loader has said why; the services after it are not created
        runtime.dontDestroyOnLoad(*service);
    }
}
