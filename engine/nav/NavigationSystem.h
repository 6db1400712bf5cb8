#pragma once
// The navigation of one runtime: the settings a scene brings in its "navigation" section,
// the mesh baked (or read from the cache) from its static colliders, and the obstacles
// carved into it. Obstacles present when the mesh is baked are carved at once; one carved or
// lifted later changes the mesh a tile at a time, each tile rebuilt one stage in each fixed
// step (NavTileRebuild.h), so a door never spends a frame even on one whole tile. Until a
// tile is in, paths and agents use its old polygons: an agent keeps its path while the path
// lies on tiles not yet rebuilt (one that a rebuilt tile cuts stands again and plans again
// at once), and every agent plans again in the fixed step after the last tile, a frame apart
// from the tiles.
#include "engine/core/Codec.h"
#include "engine/core/System.h"
#include "engine/nav/NavMeshBuilder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class NavMeshAgent;
class NavMeshObstacle;
class NavWorld;
class Runtime;
struct Scene;

class NavigationSystem : public System {
public:
    explicit NavigationSystem(Runtime& runtime);
    ~NavigationSystem() override;

    // Reads a scene's "navigation" section; the mesh is baked once that scene has loaded.
    static void readSection(Runtime& runtime, const Json& value, LoadContext& context);
    // Settings for a world built in code; the mesh is baked on first use.
    void setSettings(NavMeshSettings settings);

    // Whether a scene with navigation is still being created, its mesh not yet baked.
    bool bakePending() const;
    // The mesh, baked first if it is due. Null while a scene with navigation is still
    // being created, and when there is no mesh (the reason was logged at the bake).
    NavWorld* world();
    // Bakes from the static colliders on the walkable layers, or from the given geometry;
    // a cache file of the same geometry and settings is read instead of baking.
    void bake();
    void bake(const NavGeometry& geometry);
    // Changes whenever the mesh does: a bake, a tile put in for an obstacle carved or lifted.
    unsigned meshVersion() const { return m_version; }
    // Changes when every path is to be planned again: a bake, the step after a rebuild's last tile.
    unsigned pathsVersion() const { return m_pathsVersion; }
    // Whether tiles are still to be rebuilt for an obstacle carved or lifted, or the paths
    // planned again after the last.
    bool rebuilding() const;
    // Runs the next stage of such a tile's rebuild, or after the last, has the paths planned again.
    void physicsStep(float dt) override;
    // Whether the last bake came from the cache.
    bool loadedFromCache() const { return m_fromCache; }

    // Enabled agents, placed on the mesh again after each bake.
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    void addObstacle(NavMeshObstacle& obstacle);
    void removeObstacle(NavMeshObstacle& obstacle);

private:
    struct PendingScene {
        NavMeshSettings settings;
        std::string file;
        int previousScene;
    };
    struct Carved {
        NavMeshObstacle* obstacle;
        unsigned ref; // 0 while not carved
    };

    // The box and mesh colliders of the static objects on the walkable layers.
    NavGeometry collectGeometry() const;
    void addColliders(const GameObject& object, int area, NavGeometry& geometry) const;
    void sceneLoaded(const Scene& scene);
    void sceneUnloaded(const Scene& scene);
    void carve(Carved& carved);

    Runtime& m_runtime;
    std::optional<NavMeshSettings> m_settings;
    std::string m_source; // where the settings came from, for messages
    std::optional<PendingScene> m_pending;
    std::unique_ptr<NavWorld> m_world;
    std::vector<NavMeshAgent*> m_agents;
    std::vector<Carved> m_obstacles;
    int m_loadedToken = 0;
    int m_unloadedToken = 0;
    bool m_dirty = true;
    bool m_fromCache = false;
    unsigned m_version = 1;
    unsigned m_pathsVersion = 1;
    bool m_replanDue = false; // a rebuild's last tile is in; the next step has paths planned again
};

} // namespace engine
