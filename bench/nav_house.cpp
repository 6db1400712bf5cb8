// Navigation on a three-floor greybox house of about 2,000 static boxes: the bake, the
// load from the cache, a path from the ground floor to the top floor, the path search alone
// by Detour's query and by our own, and a frame of 10 to 1,000 agents walking between the
// rooms (a scaling benchmark: see docs/architecture.md).
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

// The house: 30 x 20 m, floors at 0, 3 and 6 m and a roof at 9 m, each floor split into
// 5 x 5 m rooms by walls with a doorway in every inner wall. Two halls without inner
// walls hold the stairs: hall A (x 10..15, z 5..10) from the ground floor to the first,
// hall B (x -15..-10, z 5..10) from the first to the second.
constexpr float kFloorHeight = 3.0f;
constexpr float kSlab = 0.2f;

struct House {
    Runtime& runtime;
    int boxes = 0;

    void box(const Vector3& center, const Vector3& size) {
        GameObject& object = runtime.createObject("box");
        object.setStatic(true);
        object.setLayer(runtime.settings().nameToLayer("Estatico"));
        object.transform().setPosition(center);
        object.addComponent<BoxCollider>().setSize(size);
        ++boxes;
    }

    static bool inHall(int floor, float x, float z) {
        bool hallA = floor <= 1 && x > 10.0f && z > 5.0f;
        bool hallB = floor >= 1 && floor <= 2 && x < -10.0f && z > 5.0f;
        return hallA || hallB;
    }
    // Hall A's stairs open a hole in the first floor, hall B's in the second.
    static bool stairwell(int floor, float x, float z) {
        return z > 7.5f && ((floor == 1 && x > 10.0f) || (floor == 2 && x < -10.0f));
    }

    void slabs(int floor) {
        float top = float(floor) * kFloorHeight;
        for (float x = -15.0f; x < 15.0f; x += 2.5f) {
            for (float z = -10.0f; z < 10.0f; z += 2.5f) {
                if (stairwell(floor, x + 1.25f, z + 1.25f)) continue;
                box({x + 1.25f, top - kSlab * 0.5f, z + 1.25f}, {2.5f, kSlab, 2.5f});
            }
        }
    }

    // A 5 m wall from start along the axis, in 1 m pieces, with a doorway in the middle
    // of inner walls.
    void wall(int floor, Vector3 start, bool alongX, bool inner) {
        float base = float(floor) * kFloorHeight;
        float height = kFloorHeight - kSlab;
        for (int piece = 0; piece < 5; ++piece) {
            if (inner && piece == 2) continue;
            Vector3 center =
                start + (alongX ? Vector3(piece + 0.5f, 0.0f, 0.0f) : Vector3(0.0f, 0.0f, piece + 0.5f));
            center.y = base + height * 0.5f;
            box(center, alongX ? Vector3(1.0f, height, 0.2f) : Vector3(0.2f, height, 1.0f));
        }
    }

    void walls(int floor) {
        for (float z = -10.0f; z <= 10.0f; z += 5.0f) {
            for (float x = -15.0f; x < 15.0f; x += 5.0f) {
                bool inner = z > -10.0f && z < 10.0f;
                if (inner && (inHall(floor, x + 2.5f, z - 2.5f) || inHall(floor, x + 2.5f, z + 2.5f))) {
                    continue;
                }
                wall(floor, {x, 0.0f, z}, true, inner);
            }
        }
        for (float x = -15.0f; x <= 15.0f; x += 5.0f) {
            for (float z = -10.0f; z < 10.0f; z += 5.0f) {
                bool inner = x > -15.0f && x < 15.0f;
                if (inner && (inHall(floor, x - 2.5f, z + 2.5f) || inHall(floor, x + 2.5f, z + 2.5f))) {
                    continue;
                }
                wall(floor, {x, 0.0f, z}, false, inner);
            }
        }
    }

    // A table on four legs, two chairs, a bed, a wardrobe, a shelf and a chest, clear of
    // the doorways in the middle of each wall.
    void furniture(int floor, float x0, float z0) {
        float y = float(floor) * kFloorHeight;
        box({x0 + 2.5f, y + 0.75f, z0 + 2.5f}, {1.2f, 0.05f, 0.8f});
        for (float dx : {-0.55f, 0.55f}) {
            for (float dz : {-0.35f, 0.35f}) {
                box({x0 + 2.5f + dx, y + 0.36f, z0 + 2.5f + dz}, {0.05f, 0.72f, 0.05f});
            }
        }
        box({x0 + 1.5f, y + 0.45f, z0 + 2.5f}, {0.45f, 0.9f, 0.45f});
        box({x0 + 3.5f, y + 0.45f, z0 + 2.5f}, {0.45f, 0.9f, 0.45f});
        box({x0 + 1.0f, y + 0.25f, z0 + 0.9f}, {1.2f, 0.5f, 1.4f});
        box({x0 + 4.2f, y + 1.0f, z0 + 0.6f}, {0.8f, 2.0f, 0.6f});
        box({x0 + 0.5f, y + 0.9f, z0 + 4.2f}, {0.4f, 1.8f, 1.0f});
        box({x0 + 4.2f, y + 0.4f, z0 + 4.3f}, {0.9f, 0.8f, 0.6f});
        // Two ceiling beams, well above the agent's head.
        box({x0 + 2.5f, y + 2.6f, z0 + 1.5f}, {4.8f, 0.2f, 0.2f});
        box({x0 + 2.5f, y + 2.6f, z0 + 3.5f}, {4.8f, 0.2f, 0.2f});
    }

    // Fifteen 0.2 m steps over 4 m from bottomX, climbing along x in the given direction.
    void stairs(int floor, float bottomX, float direction) {
        float base = float(floor) * kFloorHeight;
        float run = 4.0f / 15.0f;
        for (int step = 1; step <= 15; ++step) {
            float height = 0.2f * float(step);
            float x = bottomX + direction * (run * (float(step) - 0.5f));
            box({x, base + height * 0.5f, 8.75f}, {run, height, 2.1f});
        }
    }

    void build() {
        for (int floor = 0; floor <= 3; ++floor) {
            slabs(floor);
        }
        for (int floor = 0; floor <= 2; ++floor) {
            walls(floor);
            for (float x = -15.0f; x < 15.0f; x += 5.0f) {
                for (float z = -10.0f; z < 10.0f; z += 5.0f) {
                    if (!inHall(floor, x + 2.5f, z + 2.5f)) furniture(floor, x, z);
                }
            }
        }
        stairs(0, 14.0f, -1.0f);
        stairs(1, -14.0f, 1.0f);
    }
};

NavMeshSettings houseSettings() {
    NavMeshSettings settings;
    settings.walkableLayers = {"Estatico"};
    settings.agentRadius = 0.3f;
    return settings;
}

struct Bench {
    std::filesystem::path folder;
    Runtime runtime;
    House house{runtime};

    Bench()
        : folder(std::filesystem::temp_directory_path() /
                 ("sextahora-bench-nav-" + std::to_string(::getpid()))),
          runtime(RuntimeOptions{SEXTAHORA_SOURCE_DIR "/data", folder, false}) {
        registerPhysicsTypes();
        registerNavTypes();
        house.build();
        navigation().setSettings(houseSettings());
    }
    ~Bench() { std::filesystem::remove_all(folder); }
    NavigationSystem& navigation() { return runtime.system<NavigationSystem>(); }
};

const Vector3 kGroundFloor{-12.5f, 0.0f, -7.5f};
const Vector3 kTopFloor{12.5f, 6.0f, -7.5f};

void BM_BakeHouse(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(bench.folder / "navcache");
        state.ResumeTiming();
        bench.navigation().bake();
        if (bench.navigation().loadedFromCache()) state.SkipWithError("read the cache");
    }
    state.counters["boxes"] = double(bench.house.boxes);
}
BENCHMARK(BM_BakeHouse)->Unit(benchmark::kMillisecond);

void BM_CachedLoadHouse(benchmark::State& state) {
    Bench bench;
    bench.navigation().bake();
    for (auto _ : state) {
        bench.navigation().bake();
        if (!bench.navigation().loadedFromCache()) state.SkipWithError("baked again");
    }
}
BENCHMARK(BM_CachedLoadHouse)->Unit(benchmark::kMillisecond);

void BM_PathAcrossThreeFloors(benchmark::State& state) {
    Bench bench;
    bench.navigation().bake();
    NavMeshPath path;
    for (auto _ : state) {
        NavMesh::calculatePath(kGroundFloor, kTopFloor, NavMesh::AllAreas, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    if (path.status != NavMeshPathStatus::PathComplete) state.SkipWithError("no path to the top floor");
    state.counters["corners"] = double(path.corners.size());
}
BENCHMARK(BM_PathAcrossThreeFloors)->Unit(benchmark::kMicrosecond);

// 200 searches between random points of the house, the same each run: by Detour's query
// (ours = 0) or by NavSearch (ours = 1), which finds the same polygons.
void BM_PathSearch(benchmark::State& state) {
    Bench bench;
    bench.navigation().bake();
    NavWorld& world = *bench.navigation().world();
    const dtQueryFilter filter = NavWorld::filter(NavMesh::AllAreas);
    static std::mt19937 random;
    random.seed(3);
    auto frand = [] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); };
    std::vector<NavPoint> points(400);
    for (NavPoint& p : points) {
        world.query().findRandomPoint(&filter, frand, &p.poly, &p.position.x);
    }
    std::vector<dtPolyRef> path(kNavMaxPathPolys);
    int polys = 0;
    for (auto _ : state) {
        polys = 0;
        for (std::size_t i = 0; i < points.size(); i += 2) {
            const NavPoint &a = points[i], &b = points[i + 1];
            int count = 0;
            if (state.range(0)) {
                world.search().findPath(a.poly, b.poly, &a.position.x, &b.position.x, filter, path.data(),
                                        &count, kNavMaxPathPolys);
            } else {
                world.query().findPath(a.poly, b.poly, &a.position.x, &b.position.x, &filter, path.data(),
                                       &count, kNavMaxPathPolys);
            }
            polys += count;
        }
    }
    state.counters["polys_per_path"] = double(polys) / double(points.size() / 2);
    state.counters["us_per_search"] =
        benchmark::Counter(double(points.size() / 2),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PathSearch)->ArgName("ours")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Each agent walks to a random point of the ground floor and, there, to another one.
void BM_WalkingAgents(benchmark::State& state) {
    Bench bench;
    bench.navigation().bake();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(-14.5f, 14.5f), z(-9.5f, 9.5f);
    auto somewhere = [&] { return Vector3(x(random), 0.0f, z(random)); };
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& walker = bench.runtime.createObject("walker");
        NavMeshHit hit;
        while (!NavMesh::samplePosition(somewhere(), hit, 0.5f, NavMesh::AllAreas)) {
        }
        walker.transform().setPosition(hit.position);
        NavMeshAgent& agent = walker.addComponent<NavMeshAgent>();
        agent.setDestination(somewhere());
        agents.push_back(&agent);
    }
    for (auto _ : state) {
        for (NavMeshAgent* agent : agents) {
            if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance + 0.1f)
                agent->setDestination(somewhere());
        }
        bench.runtime.frame(1.0f / 60.0f);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WalkingAgents)
    ->Unit(benchmark::kMicrosecond)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Complexity();

} // namespace
