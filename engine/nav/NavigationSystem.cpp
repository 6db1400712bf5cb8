/*
 * Ties the navigation mesh to the running scene: when it is baked, from which colliders, and how
 * it follows the obstacles. readSection() parks a scene's section in m_pending, and it becomes the
 * settings once that scene is loaded, which bakes at once; settings given in code only mark the
 * mesh dirty, and the next world() bakes. A bake takes the mesh from the cache file or builds it,
 * carves the registered obstacles and then calls the agents. From then on physicsStep() spreads
 * rebuilds over steps, and two version counters record the changes.
 */
#include "engine/nav/NavigationSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/ObjectLoader.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr const char* kSection = "navigation";

std::string layerList(const std::vector<std::string>& layers) {
    std::string list;
    for (const std::string& layer : layers) {
        list += (list.empty() ? "'" : ", '") + layer + "'";
    }
    return list.empty() ? "(none)" : list;
}
} // namespace

NavigationSystem::NavigationSystem(Runtime& runtime) : m_runtime(runtime) {
    // The callbacks hold this, so the destructor must take both off before the object goes.
    m_loadedToken = runtime.sceneLoaded.add([this](const Scene& scene) { sceneLoaded(scene); });
    m_unloadedToken = runtime.sceneUnloaded.add([this](const Scene& scene) { sceneUnloaded(scene); });
}

NavigationSystem::~NavigationSystem() {
    m_runtime.sceneLoaded.remove(m_loadedToken);
    m_runtime.sceneUnloaded.remove(m_unloadedToken);
}

// Settings --------------------------------------------------------------------------------

void NavigationSystem::readSection(Runtime& runtime, const Json& value, LoadContext& context) {
    NavMeshSettings settings;
    context.field = kSection;
    readFields(&settings, TypeRegistry::of<NavMeshSettings>(), value, context);
    if (auto problem = settings.check()) {
        context.field = fmt::format("{}.{}", kSection, problem->field);
        context.fail(problem->rule);
    }
    // An unknown layer is reported but does not stop the scene: its colliders are left out.
    auto reportLayer = [&](const std::string& layer, const char* field) {
        if (runtime.settings().nameToLayer(layer) >= 0) return;
        Log::error(fmt::format("{}, field '{}.{}': '{}' is not a layer; nothing on it is baked",
                               context.fileName(), kSection, field, layer));
    };
    for (const std::string& layer : settings.walkableLayers) {
        reportLayer(layer, "walkableLayers");
    }
    for (const auto& [layer, area] : settings.areas.byLayer) {
        reportLayer(layer, "areas");
    }
    context.field.clear();
    // The live settings are not touched yet. The handle is that of the scene active while the
    // section is read; bakePending() takes a different one as the sign that the new scene has come
    // in.
    runtime.system<NavigationSystem>().m_pending =
        PendingScene{std::move(settings), context.fileName(), runtime.activeScene().handle};
}

void NavigationSystem::setSettings(NavMeshSettings settings) {
    m_settings = std::move(settings);
    m_source = "navigation set in code";
    m_dirty = true;
}

bool NavigationSystem::bakePending() const {
    // Between reading the section and the scene-loaded notification the new scene's
    // objects are still being created: a bake now would miss some of them.
    const Scene& active = m_runtime.activeScene();
    return m_pending && active.handle != m_pending->previousScene &&
           ObjectLoader::scenePath(m_runtime, active.name).string() == m_pending->file;
}

void NavigationSystem::sceneUnloaded(const Scene&) {
    // m_pending is left alone, as it may already hold the next scene's section. The dirty mark
    // makes a later world() bake, or report that there are no settings, instead of returning null
    // in silence.
    m_world.reset();
    m_settings.reset();
    m_dirty = true;
    ++m_version;
    ++m_pathsVersion;
}

void NavigationSystem::sceneLoaded(const Scene& scene) {
    // Asked before the exchange, since bakePending() reads m_pending. The section is dropped
    // whichever scene arrived, so it can't be applied to a later one.
    bool ours = bakePending() && m_runtime.activeScene().handle == scene.handle;
    std::optional<PendingScene> pending = std::exchange(m_pending, std::nullopt);
    if (!ours) return;
    m_settings = std::move(pending->settings);
    m_source = pending->file;
    bake();
}

// Baking ----------------------------------------------------------------------------------

NavWorld* NavigationSystem::world() {
    if (bakePending()) return nullptr;
    // bake() clears the mark even when it fails, so a missing mesh is reported once and not at
    // each call.
    if (m_dirty) bake();
    return m_world.get();
}

NavGeometry NavigationSystem::collectGeometry() const {
    NavGeometry geometry;
    if (!m_settings) return geometry;
    std::uint32_t walkable = 0;
    for (const std::string& name : m_settings->walkableLayers) {
        int layer = m_runtime.settings().nameToLayer(name);
        // Layers 3 and 5 make the mask 40. An unknown name comes back negative and is left out, as
        // it can't be shifted by.
        if (layer >= 0) walkable |= 1u << layer;
    }
    int areaOfLayer[32] = {};
    for (const auto& [name, area] : m_settings->areas.byLayer) {
        int layer = m_runtime.settings().nameToLayer(name);
        if (layer >= 0) areaOfLayer[layer] = area;
    }
    for (const auto& object : m_runtime.objects()) {
        if (!object->isStatic() || !object->activeInHierarchy() || !(walkable & (1u << object->layer()))) {
            continue;
        }
        addColliders(*object, areaOfLayer[object->layer()], geometry);
    }
    return geometry;
}

// An object's colliders all get its layer's area. Boxes and meshes are the only shapes taken, and
// a mesh collider with no mesh adds nothing.
void NavigationSystem::addColliders(const GameObject& object, int area, NavGeometry& geometry) const {
    const Matrix4& toWorld = object.transform().localToWorldMatrix();
    for (Collider* collider : object.getComponents<Collider>()) {
        if (!collider->enabled() || collider->isTrigger()) continue;
        if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
            geometry.addBox(toWorld, box->center(), box->size(), area);
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(collider); mesh && mesh->mesh()) {
            geometry.addMesh(toWorld, mesh->mesh()->vertices, mesh->mesh()->indices, area);
        }
    }
}

void NavigationSystem::bake() {
    if (!m_settings) {
        m_dirty = false;
        m_world.reset();
        ++m_version;
        ++m_pathsVersion;
        const std::string& scene = m_runtime.activeScene().name;
        Log::error(
            scene.empty()
                ? std::string("there is no navigation mesh: no scene is loaded and no settings were given")
                : fmt::format("there is no navigation mesh: scene '{}' has no \"{}\" section", scene,
                              kSection));
        return;
    }
    bake(collectGeometry());
}

void NavigationSystem::bake(const NavGeometry& geometry) {
    m_dirty = false;
    m_fromCache = false;
    m_world.reset();
    ++m_version;
    ++m_pathsVersion;
    m_replanDue = false;
    for (Carved& carved : m_obstacles) {
        // The refs belonged to the world just dropped; if kept, they could lift another obstacle's
        // box from the new one.
        carved.ref = 0;
    }
    if (!m_settings) return bake();
    if (geometry.triangleCount() == 0) {
        Log::error(
            fmt::format("{}: no static colliders on the walkable layers {}; the navigation mesh is empty",
                        m_source, layerList(m_settings->walkableLayers)));
        return;
    }

    std::uint64_t key = navMeshKey(geometry, *m_settings);
    std::filesystem::path file = navMeshCacheFile(m_runtime.persistentDataPath() / "navcache", key);
    std::string error;
    NavMeshData cached;
    switch (readNavMeshCache(file, key, *m_settings, cached)) {
    case NavCacheRead::Loaded:
        // A file that reads well can still be refused by Detour; m_world is then null and the code
        // below bakes as if there were no file.
        m_world = NavWorld::create(std::move(cached), error);
        m_fromCache = m_world != nullptr;
        if (!m_world)
            Log::warning(
                fmt::format("navigation cache {} does not load ({}); baking again", file.string(), error));
        break;
    case NavCacheRead::Damaged:
        Log::warning(fmt::format("navigation cache {} is damaged; baking again", file.string()));
        break;
    case NavCacheRead::Missing:
        break;
    }
    if (!m_world) {
        std::optional<NavMeshData> baked = bakeNavMesh(geometry, *m_settings, error);
        if (baked) m_world = NavWorld::create(std::move(*baked), error);
        if (!m_world) {
            Log::error(fmt::format("{}: the navigation mesh could not be baked: {}", m_source, error));
            return;
        }
        // Saved before any obstacle is carved: the key is made from geometry and settings alone,
        // so a carved mesh stored under it would bring old boxes back at the next load.
        writeNavMeshCache(file, key, m_world->save()); // a failure is logged, and the next load bakes again
    }
    for (Carved& carved : m_obstacles) {
        carve(carved);
    }
    m_world->finishRebuild(); // the load's own work, done before its first frame
    // The loop runs on a copy, so a change to m_agents during a call does not break the iteration.
    for (NavMeshAgent* agent : std::vector<NavMeshAgent*>(m_agents)) {
        agent->mesh();
    }
}

// Agents ----------------------------------------------------------------------------------

void NavigationSystem::addAgent(NavMeshAgent& agent) {
    m_agents.push_back(&agent);
}

void NavigationSystem::removeAgent(NavMeshAgent& agent) {
    std::erase(m_agents, &agent);
}

// Obstacles -------------------------------------------------------------------------------

void NavigationSystem::addObstacle(NavMeshObstacle& obstacle) {
    // A bake that world() starts carves the obstacles registered before this one.
    NavWorld* ready = world();
    // Added only after world(): had it been listed earlier, a bake started there would carve it
    // and the next line would carve it again, leaving a box no ref points to. With no mesh ready,
    // a later bake carves it.
    m_obstacles.push_back({&obstacle, 0});
    if (ready) carve(m_obstacles.back());
}

void NavigationSystem::removeObstacle(NavMeshObstacle& obstacle) {
    auto it = std::find_if(m_obstacles.begin(), m_obstacles.end(),
                           [&](const Carved& c) { return c.obstacle == &obstacle; });
    if (it == m_obstacles.end()) return;
    if (it->ref && m_world) m_world->removeObstacle(it->ref);
    m_obstacles.erase(it);
}

void NavigationSystem::carve(Carved& carved) {
    Transform& t = carved.obstacle->transform();
    Vector3 center = t.transformPoint(carved.obstacle->center());
    // A mirrored scale would give a negative extent: size 2 at scale -3 makes -6, and the absolute
    // value halves to 3.
    Vector3 half = glm::abs(carved.obstacle->size() * t.lossyScale()) * 0.5f;
    Vector3 forward = t.forward();
    if (!math::isFinite(center) || !math::isFinite(half)) {
        Log::error(fmt::format("NavMeshObstacle on '{}': its box is not finite and carves nothing",
                               carved.obstacle->gameObject().name()));
        return;
    }
    // The box keeps only the turn about Y: forward (0, 0, 1) gives 0 and (1, 0, 0) a quarter turn,
    // while any tilt is left out.
    carved.ref = m_world->addBox(center, half, std::atan2(forward.x, forward.z));
    if (!carved.ref) {
        Log::error(fmt::format("NavMeshObstacle on '{}': the navigation mesh takes no more obstacles",
                               carved.obstacle->gameObject().name()));
    }
}

void NavigationSystem::physicsStep(float) {
    if (m_world && m_world->rebuilding()) {
        // With one queued tile of six stages, steps 1 to 6 run a stage each and the sixth raises
        // m_version. Step 7 finds nothing left and raises both counters, so m_pathsVersion moves
        // once for a whole run of rebuilds and not for each tile.
        if (m_world->rebuildStep()) ++m_version;
        m_replanDue = true;
    } else if (std::exchange(m_replanDue, false)) {
        ++m_version;
        ++m_pathsVersion;
    }
}

bool NavigationSystem::rebuilding() const {
    // Stays true between the last tile's rebuild and the step that raises m_pathsVersion.
    return m_replanDue || (m_world && m_world->rebuilding());
}

} // namespace engine
