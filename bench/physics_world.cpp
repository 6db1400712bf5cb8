// The physics targets: rays against a 2,000-collider scene, one step of 200 resting bodies
// and 20 in contact, and one character-controller move.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include "PhysicsBenchWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <unistd.h>

using namespace engine;

namespace {

// Adds the scene's contents on top of the base world, which supplies the runtime and box.
struct Scene : PhysicsBenchWorld {
    Scene() : PhysicsBenchWorld("physics") {}

    // A 2,000-collider block of rooms: a floor, then pillars, crates, balls and columns on
    // a 2 m grid, 50 x 40.
    void house() {
        box({0, -0.5f, 0}, {120, 1, 120});
        for (int i = 0; i < 50; ++i) {
            for (int j = 0; j < 40; ++j) {
                // The floor counts as one collider, so 1,999 pieces make 2,000; the last grid
                // place (i 49, j 39) stays empty.
                if (i * 40 + j == 1999) return;
                Vector3 at(float(i) * 2.0f - 50.0f, 1.5f, float(j) * 2.0f - 40.0f);
                GameObject& o = runtime.createObject("piece");
                o.transform().setPosition(at);
                // Turns of 0 to 89 whole degrees that depend on the indices alone, so each run
                // builds the same scene: i 3, j 5 gives (21 + 65) % 90 = 86.
                o.transform().setRotation(math::euler(0, float((i * 7 + j * 13) % 90), 0));
                switch ((i + j) % 3) {
                case 0:
                    o.addComponent<BoxCollider>().setSize({0.6f, 3, 0.6f});
                    break;
                case 1:
                    o.addComponent<SphereCollider>().setRadius(0.4f);
                    break;
                default:
                    o.addComponent<CapsuleCollider>().setRadius(0.3f);
                    break;
                }
            }
        }
    }
};

void raycasts(benchmark::State& state) {
    Scene scene;
    scene.house();
    // A fixed seed: runs on one platform cast the same rays and can be compared.
    std::mt19937 random(7);
    // The ranges for x and z match the grid, whose pieces stand from -50 to 48 and from -40 to 38.
    std::uniform_real_distribution<float> x(-50, 48), z(-40, 38), angle(0, 6.2831853f);
    struct Ray {
        Vector3 origin, direction;
    };
    // The ray count is a power of two, so that the mask 4095 below can wrap the index without a
    // division.
    std::vector<Ray> rays(4096);
    for (Ray& r : rays) {
        float a = angle(random);
        // Over 20 m the ray sinks about 1 m, from 1.2 to 0.2, so it ends above the floor's top at
        // 0 and hits pieces only.
        r = {{x(random), 1.2f, z(random)}, {std::cos(a), -0.05f, std::sin(a)}};
    }
    std::size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const Ray& r = rays[i++ & 4095];
        // Summing the results also keeps the call from being optimised away.
        hits += Physics::raycast(r.origin, r.direction, hit, 20.0f);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit share"] = double(hits) / double(state.iterations());
}
BENCHMARK(raycasts);

void restingStep(benchmark::State& state) {
    Scene scene;
    scene.box({0, -0.5f, 0}, {100, 1, 100});
    for (int i = 0; i < 200; ++i) {
        BoxCollider& b =
            scene.box({float(i % 20) * 2.0f - 20.0f, 0.5f, float(i / 20) * 2.0f - 20.0f}, {1, 1, 1});
        b.gameObject().addComponent<Rigidbody>();
    }
    // Twenty boxes in a heap, kept awake: contacts the solver works on every step.
    std::vector<Rigidbody*> heap;
    // Four boxes wide and five high, 1 cm apart at the start, at x and z 30, clear of the resting
    // grid that ends at x 18.
    for (int i = 0; i < 20; ++i) {
        BoxCollider& b =
            scene.box({30.0f + float(i % 4) * 1.01f, 0.5f + float(i / 4) * 1.01f, 30}, {1, 1, 1});
        heap.push_back(&b.gameObject().addComponent<Rigidbody>());
    }
    // Six simulated seconds, untimed, for the heap to settle and the grid to come to rest.
    for (int i = 0; i < 300; ++i)
        scene.runtime.frame(0.02f);
    for (auto _ : state) {
        for (Rigidbody* b : heap)
            b->wakeUp();
        scene.runtime.frame(0.02f);
    }
}
BENCHMARK(restingStep)->Unit(benchmark::kMicrosecond);

void controllerMove(benchmark::State& state) {
    Scene scene;
    scene.house();
    GameObject& player = scene.runtime.createObject("player");
    // Midway between the pieces at x -50 and -48 and those at z -40 and -38.
    player.transform().setPosition({-49, 1.081f, -39});
    CharacterController& controller = player.addComponent<CharacterController>();
    controller.move({0, -0.1f, 0});
    // Fifty moves one way, then fifty back: up to 6 m along x and 1.5 m along z, so the walk does
    // not drift off.
    int i = 0;
    for (auto _ : state) {
        // Back and forth past a pillar, pushed down as a walker is.
        float side = (i++ / 50) % 2 == 0 ? 1.0f : -1.0f;
        benchmark::DoNotOptimize(controller.move({0.12f * side, -0.09f, 0.03f * side}));
    }
}
BENCHMARK(controllerMove)->Unit(benchmark::kMicrosecond);

} // namespace
