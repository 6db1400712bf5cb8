/*
 * Walks a character over the navigation mesh with a Detour path corridor, which holds the polygons
 * from the agent to its goal. setDestination(), warp() and update() first call mesh(), which
 * compares version numbers and, when the mesh or the transform has changed, brings the agent and
 * its path up to date; m_onMesh then says whether the agent can use the world returned. planPath()
 * fills the corridor, refreshCorners() turns it into corners and a remaining distance, and step()
 * steers at the first corner, brakes by that distance and moves the corridor. m_position is the
 * point on the mesh, and the transform stands baseOffset above it.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/Fields.h"

#include <DetourPathCorridor.h>

#include <cmath>
#include <limits>

namespace engine {

namespace {
// Size of the stack buffers in refreshCorners(), so the remaining distance is summed over at most
// this many corners.
constexpr int kMaxCorners = 256;
// The agent aims this far inside its stopping distance, so that it ends within it.
constexpr float kArrivalMargin = 0.01f;
// The braking curve never quite reaches zero; below this speed the agent finishes anyway,
// and this much short of its mark it has arrived.
constexpr float kMinApproachSpeed = 0.1f;
constexpr float kArrived = 1e-3f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

Vector3 flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}
} // namespace

NavMeshAgent::NavMeshAgent() : m_corridor(std::make_unique<dtPathCorridor>()) {
    m_corridor->init(kNavMaxPathPolys);
}

// Defined here because the header only declares dtPathCorridor, and unique_ptr needs the complete
// type to delete it.
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::reflect(Reflector<NavMeshAgent>& r) {
    r.field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("baseOffset", &NavMeshAgent::baseOffset)
        .field("areaMask", &NavMeshAgent::areaMask)
        .field("isStopped", &NavMeshAgent::isStopped)
        .field("updatePosition", &NavMeshAgent::updatePosition)
        .field("updateRotation", &NavMeshAgent::updateRotation);
}

NavigationSystem& NavMeshAgent::system() const {
    return gameObject().runtime().system<NavigationSystem>();
}

bool NavMeshAgent::usable(const char* call) const {
    if (isActiveAndEnabled()) return true;
    Log::error(fmt::format("NavMeshAgent on '{}': {} needs an enabled agent", gameObject().name(), call));
    return false;
}

// Lifecycle -------------------------------------------------------------------------------

void NavMeshAgent::onEnable() {
    system().addAgent(*this);
    mesh();
}

void NavMeshAgent::onDisable() {
    if (auto* navigation = gameObject().runtime().findSystem<NavigationSystem>()) {
        navigation->removeAgent(*this);
    }
    clearPath();
    m_onMesh = false;
    // With the versions forgotten, the next mesh() call places the agent afresh from its transform
    // instead of returning early, as long as the mesh's own version is not 0.
    m_meshVersion = 0;
    m_pathsVersion = 0;
}

void NavMeshAgent::update() {
    NavWorld* world = mesh();
    if (world && m_onMesh) step(*world, gameObject().runtime().clock().deltaTime);
}

// Placement and paths ---------------------------------------------------------------------

NavWorld* NavMeshAgent::mesh() {
    NavigationSystem& navigation = system();
    NavWorld* world = navigation.world();
    if (!world) {
        m_onMesh = false;
        return nullptr;
    }
    // Only a version other than the one the agent itself recorded counts as a move from outside.
    // With updatePosition off the transform is free to differ, so its moves are ignored.
    bool moved = m_onMesh && updatePosition && transform().version() != m_transformVersion;
    if (navigation.meshVersion() == m_meshVersion && !moved) return world;
    // Stored before the agent is placed, so an agent that finds no mesh nearby warns once for each
    // mesh version and not on each update; until the version changes, only warp() tries again.
    m_meshVersion = navigation.meshVersion();
    if (!moved && m_onMesh && navigation.pathsVersion() == m_pathsVersion && keepPath(*world)) return world;
    m_pathsVersion = navigation.pathsVersion();
    // After a change of mesh the old polygons are gone: stand on the new mesh where the
    // agent stood (or where its transform was put), then plan again.
    Vector3 standing =
        m_onMesh && !moved ? m_position + Vector3(0.0f, baseOffset, 0.0f) : transform().position();
    m_onMesh = false;
    m_hasPath = false;
    refreshCorners(*world); // off the mesh, no way to the goal is known
    if (!place(*world, standing)) {
        Log::warning(
            fmt::format("NavMeshAgent on '{}' is not near the navigation mesh", gameObject().name()));
        return world;
    }
    if (m_hasDestination) planPath(*world);
    return world;
}

bool NavMeshAgent::keepPath(NavWorld& world) {
    dtQueryFilter filter = NavWorld::filter(areaMask);
    if (m_corridor->isValid(m_corridor->getPathCount(), &world.query(), &filter)) return true;
    NavPoint standing;
    if (!world.nearest(m_position, kNavQueryExtents, areaMask, standing)) return false;
    // Trimming keeps the polygons before the first invalid one. If the agent's own polygon is
    // gone, the corridor restarts at the standing point, so the position has to be read back from
    // it.
    m_corridor->trimInvalidPath(standing.poly, &standing.position.x, &world.query(), &filter);
    const float* at = m_corridor->getPos();
    m_position = Vector3(at[0], at[1], at[2]);
    m_pathPending = m_hasDestination;
    refreshCorners(world);
    return true;
}

bool NavMeshAgent::place(NavWorld& world, const Vector3& transformPosition) {
    NavPoint point;
    // A refused position leaves m_position and the corridor as they were, which lets warp() fail
    // without losing the path.
    if (!math::isFinite(transformPosition) ||
        !world.nearest(transformPosition - Vector3(0.0f, baseOffset, 0.0f), kNavQueryExtents, areaMask,
                       point)) {
        return false;
    }
    m_position = point.position;
    // The corridor shrinks to the one polygon under the agent, which planPath() later takes as its
    // start.
    m_corridor->reset(point.poly, &m_position.x);
    m_onMesh = true;
    if (updatePosition) moveTransform(m_position + Vector3(0.0f, baseOffset, 0.0f));
    return true;
}

void NavMeshAgent::moveTransform(const Vector3& position) {
    transform().setPosition(position);
    m_transformVersion = transform().version();
}

bool NavMeshAgent::setDestination(const Vector3& target) {
    if (!usable("setDestination")) return false;
    if (!math::isFinite(target)) return false;
    NavWorld* world = mesh();
    // Tested before the mesh, as there may be none yet. The target is accepted without a check
    // that it lies near the mesh; mesh() plans to it when the new version shows up.
    if (system().bakePending()) {
        // The scene's mesh is not baked yet: the path is planned once it is.
        m_destination = target;
        m_hasDestination = true;
        m_pathPending = true;
        m_remaining = kInfinity;
        return true;
    }
    NavPoint end;
    if (!world || !m_onMesh || !world->nearest(target, kNavQueryExtents, areaMask, end)) return false;
    m_destination = target;
    m_hasDestination = true;
    planPath(*world);
    return true;
}

void NavMeshAgent::planPath(NavWorld& world) {
    m_pathPending = false;
    NavPoint start{m_corridor->getFirstPoly(), m_position};
    NavPoint end;
    std::vector<dtPolyRef> path;
    if (!world.nearest(m_destination, kNavQueryExtents, areaMask, end) ||
        !world.findPath(start, end, areaMask, path)) {
        // The destination is kept when planning fails, so mesh() can plan to it again after the
        // mesh changes.
        m_hasPath = false;
        m_corners.clear();
        m_remaining = kInfinity;
        return;
    }
    // A partial path ends at the point of its last polygon nearest the destination.
    float goal[3];
    world.query().closestPointOnPoly(path.back(), &end.position.x, goal, nullptr);
    m_corridor->setCorridor(goal, path.data(), int(path.size()));
    m_hasPath = true;
    refreshCorners(world);
}

void NavMeshAgent::refreshCorners(NavWorld& world) {
    m_corners.clear();
    if (!m_hasPath) {
        m_remaining = m_hasDestination ? kInfinity : 0.0f;
        return;
    }
    float points[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    int count = world.search().corners(*m_corridor, points, flags, polys, kMaxCorners);
    float length = 0.0f;
    Vector3 from = m_position;
    // Sums the legs from the agent on: at (0,0,0) with corners (3,0,0) and (3,0,4) the remaining
    // distance is 3 + 4 = 7.
    for (int i = 0; i < count; ++i) {
        m_corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
        length += math::distance(from, m_corners.back());
        from = m_corners.back();
    }
    m_remaining = length;
}

void NavMeshAgent::clearPath() {
    m_hasDestination = false;
    m_hasPath = false;
    m_pathPending = false;
    m_corners.clear();
    m_remaining = 0.0f;
    m_velocity = Vector3(0.0f);
}

bool NavMeshAgent::warp(const Vector3& position) {
    if (!usable("warp")) return false;
    NavWorld* world = mesh();
    if (!world || !place(*world, position)) return false;
    clearPath();
    return true;
}

// Movement --------------------------------------------------------------------------------

void NavMeshAgent::step(NavWorld& world, float dt) {
    if (dt <= 0.0f) return;
    // Follow the path up to a point just inside the stopping distance, braking so as to
    // come to rest there.
    float stopAt = std::max(0.0f, stoppingDistance - kArrivalMargin);
    float toGo = m_hasPath ? m_remaining - stopAt : 0.0f;
    Vector3 desired(0.0f);
    if (m_hasPath && !isStopped && toGo > kArrived && !m_corners.empty()) {
        // The highest speed from which the agent can still stop in toGo, from v² = 2·a·d. At
        // acceleration 8 with 0.25 m to go it is sqrt(4) = 2 m/s; at the default speed of 3.5
        // braking starts about 0.77 m before the mark.
        float brake = std::max(std::sqrt(2.0f * std::max(acceleration, 0.0f) * toGo), kMinApproachSpeed);
        desired =
            math::normalized(flat(m_corners.front() - m_position)) * std::min(std::max(speed, 0.0f), brake);
    }
    m_velocity = math::moveTowards(m_velocity, desired, std::max(acceleration, 0.0f) * dt);
    float travel = glm::length(m_velocity) * dt;
    // The last step is cut to land on the mark instead of passing it. Within kArrived travel is 0,
    // which also zeroes the velocity below. Without a path nothing is cut, and the agent coasts to
    // rest.
    if (m_hasPath) travel = std::min(travel, toGo > kArrived ? toGo : 0.0f);
    if (travel <= 0.0f) {
        m_velocity = Vector3(0.0f);
        return;
    }
    Vector3 target = m_position + math::normalized(m_velocity) * travel;
    dtQueryFilter filter = NavWorld::filter(areaMask);
    // The corridor slides the move along the mesh and stops it at the edges, so the agent may end
    // up short of target; its real position, height included, is read back.
    m_corridor->movePosition(&target.x, &world.query(), &filter);
    const float* moved = m_corridor->getPos();
    m_position = Vector3(moved[0], moved[1], moved[2]);
    refreshCorners(world);

    if (updatePosition) moveTransform(m_position + Vector3(0.0f, baseOffset, 0.0f));
    Vector3 heading = flat(m_velocity);
    if (updateRotation && glm::length(heading) > 1e-3f) {
        Quaternion facing = math::lookRotation(heading);
        transform().setRotation(math::rotateTowards(transform().rotation(), facing, angularSpeed * dt));
        // Turning also raises the transform's version. Unrecorded, it would look to mesh() like a
        // move from outside, and the agent would be placed and its path planned again.
        m_transformVersion = transform().version();
    }
}

} // namespace engine
