#pragma once
// A character that walks the navigation mesh: it plans a path when given a destination,
// follows it with its speed, acceleration and turning speed, and moves its transform.
//
// Paths are planned at once, so remainingDistance is valid right after setDestination:
// it is the length of the path's corners from the agent to the end of its path (the
// destination, or the reachable point nearest it when the path is partial). It is 0
// without a destination, and infinite while the path is pending (the scene's mesh is
// not baked yet) or when no path was found. The agent brakes so as to come to rest
// just inside its stopping distance.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMesh.h"

#include <memory>
#include <vector>

class dtPathCorridor;

namespace engine {

class NavigationSystem;
class NavWorld;

class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // Editor data. Each step follows the path by the game's scaled delta time.
    float speed = 3.5f;            // top speed along the path, metres per second; below 0 reads as 0
    float acceleration = 8.0f;     // m/s², speeding up and braking alike; 0 or less never moves
    float angularSpeed = 120.0f;   // degrees per second
    float stoppingDistance = 0.0f; // metres from the path's end to rest at, 0.01 m inside; 0 walks to the end
    // The agent's measures, as data; the mesh is baked for the scene's agent measures.
    float radius = 0.5f;
    float height = 2.0f;
    // The transform stands this far above the mesh.
    float baseOffset = 0.0f;
    int areaMask = NavMesh::AllAreas;
    // Brakes to rest at its acceleration; the destination and the path stay.
    bool isStopped = false;
    // Whether the agent moves and turns its transform, or only simulates.
    bool updatePosition = true;
    bool updateRotation = true;

    // Plans a path to the mesh point under target. False, and nothing changes, when the
    // agent is disabled or off the mesh, or target is not near the mesh.
    bool setDestination(const Vector3& target);
    // The last accepted target, as given.
    Vector3 destination() const { return m_destination; }
    // Metres; see above for its value without a path.
    float remainingDistance() const { return m_remaining; }
    // True while the path waits for a plan: before the scene's mesh is baked, and while an
    // obstacle's tiles come in after one of them cut the path (the agent walks what is left).
    bool pathPending() const { return m_pathPending; }
    // A path, whole or partial, is planned.
    bool hasPath() const { return m_hasPath; }
    // Metres per second, horizontal; zero at rest.
    Vector3 velocity() const { return m_velocity; }
    // The agent is placed on the current mesh; false while there is none.
    bool isOnNavMesh() const { return m_onMesh; }
    // Moves the agent to the mesh point under position at once, dropping its path. False when
    // the agent is disabled or position is not within 1 m across and 2 m up or down of the mesh.
    bool warp(const Vector3& position);

    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void reflect(Reflector<NavMeshAgent>& r);

private:
    friend class NavigationSystem;
    NavigationSystem& system() const;
    // The mesh, with the agent placed on it again and its path planned again when the
    // mesh has changed since the agent last looked, or something else moved its transform.
    NavWorld* mesh();
    bool place(NavWorld& world, const Vector3& transformPosition);
    // While an obstacle's tiles come in, the part of the path on tiles not rebuilt yet is
    // kept; a path a new tile cuts ends where the cut is, pending until the paths are
    // planned again a step after the last tile. False when the agent is off the mesh.
    bool keepPath(NavWorld& world);
    void moveTransform(const Vector3& position);
    void planPath(NavWorld& world);
    void refreshCorners(NavWorld& world);
    void step(NavWorld& world, float dt);
    void clearPath();
    bool usable(const char* call) const;

    std::unique_ptr<dtPathCorridor> m_corridor;
    unsigned m_meshVersion = 0;
    unsigned m_pathsVersion = 0;
    unsigned long m_transformVersion = 0; // the transform's version after the agent last moved it
    Vector3 m_position{0.0f};             // on the mesh
    Vector3 m_velocity{0.0f};
    Vector3 m_destination{0.0f};
    std::vector<Vector3> m_corners;
    float m_remaining = 0.0f;
    bool m_onMesh = false;
    bool m_hasDestination = false;
    bool m_hasPath = false;
    bool m_pathPending = false;
};

} // namespace engine
