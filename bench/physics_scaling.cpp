// How the physics costs grow: a fixed step with 10 to 1,000 resting bodies, awake bodies or
// static colliders, and 10 to 1,000 rays cast in a world of 2,000 colliders. The exponents
// of their fits are in docs/architecture.md, so a change that makes one superlinear shows.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

#include "PhysicsBenchWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

struct World : PhysicsBenchWorld {
    World() : PhysicsBenchWorld("scaling") {}
    // The i-th place of a grid 2 m apart, 40 to a row.
    static Vector3 grid(int i, float y) {
        return {float(i % 40) * 2.0f - 40.0f, y, float(i / 40) * 2.0f - 40.0f};
    }
    void steps(int count) {
        for (int i = 0; i < count; ++i)
            runtime.frame(0.02f);
    }
};

void timeSteps(benchmark::State& state, World& world) {
    for (auto _ : state)
        world.steps(1);
    state.SetComplexityN(state.range(0));
}

void restingBodies(benchmark::State& state) {
    World world;
    world.box({0, -0.5f, 0}, {200, 1, 200});
    for (int i = 0; i < state.range(0); ++i)
        world.box(World::grid(i, 0.5f), {1, 1, 1}).gameObject().addComponent<Rigidbody>();
    world.steps(150); // asleep
    timeSteps(state, world);
}

// Drifting apart in no gravity: awake, never touching.
void awakeBodies(benchmark::State& state) {
    World world;
    Physics::setGravity({0, 0, 0});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < state.range(0); ++i) {
        Rigidbody& body = world.box(World::grid(i, 2.0f), {1, 1, 1}).gameObject().addComponent<Rigidbody>();
        body.setVelocity({0, 0.5f + 0.001f * float(i), 0});
        bodies.push_back(&body);
    }
    world.steps(1);
    timeSteps(state, world);
    Physics::setGravity({0, -9.81f, 0});
}

// Static pillars, with one body bouncing among them.
void staticColliders(benchmark::State& state) {
    World world;
    world.box({0, -0.5f, 0}, {200, 1, 200});
    for (int i = 0; i < state.range(0); ++i)
        world.box(World::grid(i, 1.5f) + Vector3(1, 0, 1), {0.5f, 3, 0.5f});
    Rigidbody& ball = world.box({0, 2, 0}, {0.5f, 0.5f, 0.5f}).gameObject().addComponent<Rigidbody>();
    world.steps(1);
    for (auto _ : state) {
        ball.wakeUp();
        world.steps(1);
    }
    state.SetComplexityN(state.range(0));
}

void rays(benchmark::State& state) {
    World world;
    world.box({0, -0.5f, 0}, {200, 1, 200});
    for (int i = 0; i < 2000; ++i)
        world.box(World::grid(i, 1.5f) + Vector3(1, 0, 1), {0.5f, 3, 0.5f});
    world.steps(1);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-40, 38), z(-40, 58), angle(0, 6.2831853f);
    std::vector<std::pair<Vector3, Vector3>> cast;
    for (int i = 0; i < state.range(0); ++i) {
        float a = angle(random);
        cast.push_back({{x(random), 1.2f, z(random)}, {std::cos(a), -0.05f, std::sin(a)}});
    }
    RaycastHit hit;
    for (auto _ : state) {
        for (const auto& [origin, direction] : cast)
            benchmark::DoNotOptimize(Physics::raycast(origin, direction, hit, 20.0f));
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(restingBodies)->Unit(benchmark::kMicrosecond)->RangeMultiplier(10)->Range(10, 1000)->Complexity();
BENCHMARK(awakeBodies)->Unit(benchmark::kMicrosecond)->RangeMultiplier(10)->Range(10, 1000)->Complexity();
BENCHMARK(staticColliders)->Unit(benchmark::kMicrosecond)->RangeMultiplier(10)->Range(10, 1000)->Complexity();
BENCHMARK(rays)->Unit(benchmark::kMicrosecond)->RangeMultiplier(10)->Range(10, 1000)->Complexity();

} // namespace
