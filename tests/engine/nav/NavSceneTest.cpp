/*
 * Checks how loading a scene turns its colliders and navigation section into a mesh that queries
 * and agents can use. A test loads a scene by name or bakes boxes directly, then samples points,
 * asks for paths or drives an agent to see what the bake gave. Bakes also leave files in the
 * navcache folder, so the cache test starts several runtimes on one folder, while the other tests
 * take a world of their own. Component types are registered before a scene is loaded, in
 * SceneWorld or by hand.
 */
#include "NavTestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Fields.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

using namespace engine;
using namespace navtest;

namespace {

constexpr int kGhostArea = 3;
// Every area bit but the ghost's: 1 << 3 is 8, and that bit alone is cleared.
constexpr int kNotGhost = NavMesh::AllAreas & ~(1 << kGhostArea);

// Gives its object's agent a destination while the scene is still being created.
class OrderOnAwake : public Component {
public:
    Vector3 target{0.0f};
    bool pendingAtAwake = false;
    float remainingAtAwake = 0.0f;
    // The agent's state is copied here because it is gone once the load returns: by then the bake
    // has run and the path is no longer pending.
    void awake() override {
        auto* agent = getComponent<NavMeshAgent>();
        agent->setDestination(target);
        pendingAtAwake = agent->pathPending();
        remainingAtAwake = agent->remainingDistance();
    }
    static void reflect(Reflector<OrderOnAwake>& r) { r.field("target", &OrderOnAwake::target); }
};

struct SceneWorld : World {
    explicit SceneWorld(const std::string& name = "scene") : World(name) {
        registerPhysicsTypes();
        TypeRegistry::add<OrderOnAwake>("OrderOnAwake");
    }
};

bool sampled(const Vector3& point, float radius, int mask, Vector3* at = nullptr) {
    NavMeshHit hit;
    bool found = NavMesh::samplePosition(point, hit, radius, mask);
    // Written whether or not a point was found, so the caller should read it only after a true
    // result.
    if (at) *at = hit.position;
    return found;
}

std::vector<std::filesystem::path> cacheFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // directory_iterator throws on a folder that does not exist, so a runtime that has cached
    // nothing yet gives an empty list instead.
    if (!std::filesystem::exists(folder / "navcache")) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "navcache")) {
        files.push_back(entry.path());
    }
    return files;
}

} // namespace

TEST(NavScene, BakesTheStaticCollidersOfTheWalkableLayersWhenTheSceneLoads) {
    SceneWorld w;
    ASSERT_TRUE(w.runtime.loadSceneNow("NavHouse"));
    struct Case {
        const char* what;
        Vector3 point;
        bool onFloor; // the floor under the point is on the mesh
    };
    // The column's second point lies 0.8 from its centre on both x and z, about 1.13 along the
    // diagonal. A square footprint reaches furthest that way unturned and least when turned 45
    // degrees, so finding floor there shows that the bake used the rotation.
    const Case cases[] = {
        {"open floor", {-6.0f, 0.0f, 0.0f}, true},
        {"under a static pillar", {-8.0f, 0.0f, 3.0f}, false},
        {"under a static column turned 45 degrees", {-3.0f, 0.0f, 1.0f}, false},
        {"beside the column, where it would stand unturned", {-2.2f, 0.0f, 1.8f}, true},
        {"under a crate that is not static", {-5.0f, 0.0f, 3.0f}, true},
        {"under a static shelf on a layer that is not walkable", {-2.0f, 0.0f, 3.0f}, true},
        {"under a static trigger", {-5.0f, 0.0f, -3.0f}, true},
        {"on the ghost floor", {5.0f, 0.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The radius is kept small so that a point under an obstacle does not find the open floor
        // beside it.
        EXPECT_EQ(sampled(c.point, 0.2f, NavMesh::AllAreas), c.onFloor);
    }
}

TEST(NavScene, AreasFromLayersFilterQueriesAndAgents) {
    SceneWorld w;
    ASSERT_TRUE(w.runtime.loadSceneNow("NavHouse"));
    Vector3 ghost{5.0f, 0.0f, 0.0f};
    EXPECT_TRUE(sampled(ghost, 1.0f, 1 << kGhostArea));
    EXPECT_FALSE(sampled(ghost, 1.0f, kNotGhost));
    EXPECT_FALSE(sampled({-5.0f, 0.0f, 0.0f}, 1.0f, 1 << kGhostArea));

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::calculatePath({-5.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, kNotGhost, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_FALSE(NavMesh::calculatePath({-5.0f, 0.0f, 0.0f}, ghost, kNotGhost, path))
        << "the goal is on no allowed area";
    // The same two points as the refused call, with only the mask changed, so the refusal came
    // from the mask and not from a gap in the mesh.
    ASSERT_TRUE(NavMesh::calculatePath({-5.0f, 0.0f, 0.0f}, ghost, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);

    auto* agent = w.runtime.findObjectOfType<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FALSE(agent->setDestination(ghost)) << "the enemy's mask leaves the ghost floor out";
}

TEST(NavScene, AnAreaUpToTheLastKeepsItsOwnBit) {
    // Area 15 is the highest a scene may name, so its bit, 1 << 15, is the one a mask too narrow
    // would lose.
    const std::pair<const char*, int> cases[] = {{"NavHouse", kGhostArea}, {"NavLastArea", 15}};
    for (const auto& [scene, area] : cases) {
        SCOPED_TRACE(scene);
        SceneWorld w;
        ASSERT_TRUE(w.runtime.loadSceneNow(scene));
        const Vector3 ghost{5.0f, 0.0f, 0.0f};
        EXPECT_TRUE(sampled(ghost, 1.0f, 1 << area));
        EXPECT_FALSE(sampled(ghost, 1.0f, NavMesh::AllAreas & ~(1 << area)));
        EXPECT_TRUE(sampled({-5.0f, 0.0f, 0.0f}, 1.0f, 1 << 0)) << "the plain floor is area 0";
    }
}

TEST(NavScene, AnOrderGivenWhileTheSceneIsCreatedIsPendingUntilTheBake) {
    SceneWorld w;
    ASSERT_TRUE(w.runtime.loadSceneNow("NavHouse"));
    GameObject* enemy = w.runtime.find("Enemy");
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->getComponent<OrderOnAwake>()->pendingAtAwake);
    EXPECT_EQ(enemy->getComponent<OrderOnAwake>()->remainingAtAwake, std::numeric_limits<float>::infinity())
        << "no way to the goal is known while the path is pending";
    auto* agent = enemy->getComponent<NavMeshAgent>();
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(enemy->transform().position().y, 0.0f, 0.1f) << "placed on the floor";
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    // The target is about 6 units from where the enemy was placed, and the infinite distance seen
    // in awake has given way to the path's length.
    EXPECT_NEAR(agent->remainingDistance(), 6.0f, 0.1f);
    // Ten simulated seconds are about 600 frames of 1/60 s, so an average of 0.6 units a second is
    // enough to arrive.
    EXPECT_TRUE(w.runUntil([&] { return agent->remainingDistance() <= agent->stoppingDistance; }, 10.0f));
}

TEST(NavScene, ASecondLoadReadsTheCacheAndADamagedCacheIsBakedAgain) {
    auto folder = freshFolder("cache");
    // Builds a whole runtime on the shared folder and destroys it on return, so only the files on
    // disk pass from one load to the next. A World would bring its own folder. False means that
    // the scene did not load or that no floor was found.
    auto loadHouse = [&](bool& fromCache, Vector3& sample) {
        Runtime runtime(options(folder));
        registerNavTypes();
        registerPhysicsTypes();
        TypeRegistry::add<OrderOnAwake>("OrderOnAwake");
        if (!runtime.loadSceneNow("NavHouse")) return false;
        fromCache = runtime.system<NavigationSystem>().loadedFromCache();
        return sampled({-6.0f, 1.0f, 0.0f}, 2.0f, NavMesh::AllAreas, &sample);
    };
    // Starts as the opposite of what the first load must report, so a value never written would
    // fail the check.
    bool fromCache = true;
    Vector3 baked, cached;
    ASSERT_TRUE(loadHouse(fromCache, baked));
    EXPECT_FALSE(fromCache);
    // One file exactly, so that front() below is sure to pick the cache this scene reads.
    ASSERT_EQ(cacheFiles(folder).size(), 1u);
    ASSERT_TRUE(loadHouse(fromCache, cached));
    EXPECT_TRUE(fromCache);
    EXPECT_EQ(cached, baked);

    struct Damage {
        const char* what;
        std::function<void(std::vector<char>&)> apply;
    };
    // The flip is an exclusive or with a nonzero value, so the byte is sure to change while the
    // file keeps its length. The other damages change the length or the whole content.
    const Damage damages[] = {
        {"cut short", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        {"a byte flipped", [](std::vector<char>& b) { b[b.size() - 7] ^= 0x5a; }},
        {"not a cache file", [](std::vector<char>& b) { b.assign(64, 'x'); }},
        {"empty", [](std::vector<char>& b) { b.clear(); }},
    };
    std::filesystem::path file = cacheFiles(folder).front();
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Read afresh for each damage: the load after the previous one has replaced the file with
        // a good one.
        std::vector<char> bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        d.apply(bytes);
        // The stream is a temporary, closed at the end of this statement, so the damaged bytes are
        // on disk before the next load opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), std::streamsize(bytes.size()));
        LogCapture log;
        ASSERT_TRUE(loadHouse(fromCache, cached));
        EXPECT_FALSE(fromCache);
        EXPECT_EQ(cached, baked);
        // A damaged cache costs one warning and no error, since the bake makes up for it.
        EXPECT_EQ(log.count(LogType::Warning, "damaged"), 1);
        EXPECT_EQ(log.errors(), 0);
        ASSERT_TRUE(loadHouse(fromCache, cached)) << "the bake wrote the cache again";
        EXPECT_TRUE(fromCache);
    }
    std::filesystem::remove_all(folder);
}

TEST(NavScene, OtherSettingsOrGeometryBakeAgain) {
    World w("rekey");
    w.navigation().setSettings(buildingSettings());
    w.navigation().bake(geometryOf(building()));
    EXPECT_FALSE(w.navigation().loadedFromCache());
    // Same settings and same boxes as the bake before, so this one is read back and adds no file.
    w.navigation().bake(geometryOf(building()));
    EXPECT_TRUE(w.navigation().loadedFromCache());

    NavMeshSettings wider = buildingSettings();
    wider.agentRadius = 0.5f;
    w.navigation().setSettings(wider);
    w.navigation().bake(geometryOf(building()));
    EXPECT_FALSE(w.navigation().loadedFromCache());

    std::vector<Box> moved = building();
    // Box 2 is the wall piece at z -5..-1. Moved by 0.5 it covers -4.5..-0.5, a change of geometry
    // alone, as the wider radius stays set.
    moved[2].center.z += 0.5f;
    w.navigation().bake(geometryOf(moved));
    EXPECT_FALSE(w.navigation().loadedFromCache());
    // One file each for the first bake, the wider radius and the moved wall; a new key leaves the
    // older files in place.
    EXPECT_EQ(cacheFiles(w.folder).size(), 3u);
}

TEST(NavScene, BadNavigationDataIsReportedAndNeverCrashes) {
    struct Case {
        const char* scene;
        bool loads;
        const char* error; // a fragment of the one error line
    };
    // A scene that loads may still report an error: an unknown layer, no geometry or no section
    // leaves the scene usable, while a bad value, area or key refuses the load.
    const Case cases[] = {
        {"NavUnknownLayer", true,
         "NavUnknownLayer.json, field 'navigation.walkableLayers': 'Sotano' is not a layer"},
        {"NavNoGeometry", true, "no static colliders on the walkable layers 'Techo'"},
        {"NavBadValue", false, "NavBadValue.json, field 'navigation.cellSize': must be 0.01 to 2"},
        {"NavBadArea", false, "field 'navigation.areas': the area of layer 'Estatico' must be 0 to 15"},
        {"NavUnknownKey", false, "navigation has no field named 'agentRadious'"},
        {"Plain", true, "scene 'Plain' has no \"navigation\" section"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        SceneWorld w;
        LogCapture log;
        EXPECT_EQ(w.runtime.loadSceneNow(c.scene), c.loads);
        Vector3 at;
        bool found = sampled({0.0f, 0.0f, 0.0f}, 2.0f, NavMesh::AllAreas, &at);
        // The condition never holds, so this just runs about six frames. An error repeated on each
        // frame would then break the count of one below.
        w.runUntil([] { return false; }, 0.1f);
        EXPECT_EQ(log.errors(c.error), 1) << (log.lines().empty() ? "" : log.lines().front().text);
        // Made a std::string because == on two char pointers would compare addresses, not text.
        if (c.scene == std::string("NavUnknownLayer")) {
            EXPECT_TRUE(found) << "the known layers are still baked";
        } else {
            EXPECT_FALSE(found) << "an empty mesh finds nothing";
        }
        // Skipped for a scene that yields no agent. One that exists must stay off the mesh and
        // refuse orders.
        if (auto* agent = w.runtime.findObjectOfType<NavMeshAgent>()) {
            EXPECT_FALSE(agent->isOnNavMesh());
            EXPECT_FALSE(agent->setDestination({1.0f, 0.0f, 0.0f}));
        }
    }
}
