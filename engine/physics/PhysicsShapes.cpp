// Colliders' Bullet shapes, one builder per kind of shape, and the triangle data that
// mesh colliders share.
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/render/Mesh.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::physics {

// A mesh's Bullet data, shared by every collider that uses the mesh.
struct MeshShapes {
    // The triangle array points into this mesh's vertices and indices without copying them, so the
    // mesh is held here. Neither list may be resized or reallocated while these shapes live.
    std::shared_ptr<Mesh> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    // Refers to triangles by raw pointer. Members are destroyed in reverse order, so the tree goes
    // before the array it reads, and the array before the mesh.
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};

std::shared_ptr<MeshShapes> WorldImpl::meshShapes(const std::shared_ptr<Mesh>& mesh) {
    // The map holds weak pointers, so the data lasts only as long as a collider uses it. A live
    // record keeps its mesh alive, so its address cannot be reused; an expired one fails to lock
    // and is rebuilt.
    if (auto known = m_meshes[mesh.get()].lock()) return known;
    auto shapes = std::make_shared<MeshShapes>();
    shapes->mesh = mesh;
    btIndexedMesh part;
    part.m_numTriangles = int(mesh->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = int(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
    part.m_vertexStride = sizeof(Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    shapes->triangles = std::make_unique<btTriangleIndexVertexArray>();
    shapes->triangles->addIndexedMesh(part, PHY_INTEGER);
    // The tree is built from the vertices as they are now, unscaled, so that colliders of
    // different scales can share it.
    shapes->tree = std::make_unique<btBvhTriangleMeshShape>(shapes->triangles.get(), true);
    m_meshes[mesh.get()] = shapes;
    return shapes;
}

namespace {

// Logs why the collider has no shape; it stays out of the world until mended.
bool inert(const Collider& collider, const std::string& why) {
    Log::error(fmt::format("{}: {}; the collider is inert", describe(collider), why));
    return false;
}

bool sound(const Vector3& v) {
    return withinRange(v) && v.x > 0 && v.y > 0 && v.z > 0;
}

bool buildHull(ColliderEntry& entry, const Mesh& mesh, const Vector3& scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& v : mesh.vertices)
        hull->addPoint(toBt(v), false);
    hull->setLocalScaling(toBt(scale));
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    btVector3 min, max;
    hull->getAabb(btTransform::getIdentity(), min, max);
    // Half the box around the scaled hull in its own unrotated axes.
    entry.size = {ShapeKind::Convex, (max - min) * 0.5f, 0, 0, 1};
    entry.shape = std::move(hull);
    return true;
}

} // namespace

bool WorldImpl::buildBox(ColliderEntry& entry, const Collider::Shape& s, const Vector3& scale) {
    // The scale comes in as magnitudes, so only the size needs abs. Size (2, 4, 6) at scale (1, 1,
    // 0.5) gives half extents (1, 2, 1.5).
    Vector3 half = glm::abs(s.size) * scale * 0.5f;
    if (!sound(half)) {
        return inert(*entry.collider,
                     fmt::format("its size ({}, {}, {}) has a zero, non-finite or too long side", s.size.x,
                                 s.size.y, s.size.z));
    }
    entry.size = {ShapeKind::Box, toBt(half), 0, 0, 1};
    auto box = std::make_unique<btBoxShape>(entry.size.halfExtents);
    // A thin box needs a margin smaller than its half side: 0.02 gets 0.01.
    box->setMargin(std::min<btScalar>(CONVEX_DISTANCE_MARGIN, 0.5f * std::min({half.x, half.y, half.z})));
    entry.shape = std::move(box);
    return true;
}

bool WorldImpl::buildSphere(ColliderEntry& entry, const Collider::Shape& s, const Vector3& scale) {
    // A sphere cannot be stretched, so the largest scale counts: radius 0.5 at scale (1, 3, 2)
    // becomes 1.5.
    float radius = std::abs(s.radius) * std::max({scale.x, scale.y, scale.z});
    if (!sound(Vector3(radius)))
        return inert(*entry.collider, fmt::format("its radius {} is zero, not finite or too long", s.radius));
    entry.size = {ShapeKind::Sphere, btVector3(radius, radius, radius), radius, 0, 1};
    entry.shape = std::make_unique<btSphereShape>(radius);
    return true;
}

bool WorldImpl::buildCapsule(ColliderEntry& entry, const Collider::Shape& s, const Vector3& scale) {
    if (s.direction < 0 || s.direction > 2)
        return inert(*entry.collider, fmt::format("its direction {} is not 0, 1 or 2", s.direction));
    // A capsule collider takes its sizes' magnitudes; a character controller's move reads its
    // own height, which a negative one would turn upside down.
    if (auto* controller = dynamic_cast<const CharacterController*>(entry.collider);
        controller && (controller->height() < 0.0f || controller->radius() < 0.0f)) {
        return inert(*entry.collider, fmt::format("its height {} or radius {} is negative",
                                                  controller->height(), controller->radius()));
    }
    int axis = s.direction;
    // The two axes across the capsule; for axis 1 these are 2 and 0. The larger scale wins, since
    // the cross-section must stay round.
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float radius = std::abs(s.radius) * across;
    float height = std::abs(s.height) * scale[axis];
    // Height may be zero, unlike the radius, as the caps alone still make a shape.
    if (!sound(Vector3(radius)) || !withinRange(Vector3(height))) {
        return inert(*entry.collider,
                     fmt::format("its radius {} and height {} make no capsule", s.radius, s.height));
    }
    // The collider's height includes the caps, while halfHeight reaches only to their centres.
    // Height 2 with radius 0.5 leaves 0.5; height 0.8 with the same radius is clamped to 0, a
    // sphere.
    float halfHeight = std::max(0.0f, height * 0.5f - radius);
    entry.size = {ShapeKind::Capsule, btVector3(radius, radius, radius), radius, halfHeight, axis};
    entry.size.halfExtents[axis] += halfHeight;
    if (axis == 0)
        entry.shape = std::make_unique<btCapsuleShapeX>(radius, 2 * halfHeight);
    else if (axis == 1)
        entry.shape = std::make_unique<btCapsuleShape>(radius, 2 * halfHeight);
    else
        entry.shape = std::make_unique<btCapsuleShapeZ>(radius, 2 * halfHeight);
    if (entry.controller) {
        float skin = std::max(0.0f, entry.controller->skinWidth());
        // The sweep capsule is wider by the skin and stands along y whatever the axis. A negative
        // skin counts as none.
        entry.sweepShape = std::make_unique<btCapsuleShape>(radius + skin, 2 * halfHeight);
    }
    return true;
}

bool WorldImpl::buildMesh(ColliderEntry& entry, const Collider::Shape& s, const Vector3& scale) {
    const Mesh* mesh = s.mesh.get();
    if (!mesh) return false; // nothing to collide with yet; a missing asset was logged by its load
    if (mesh->vertices.empty()) return inert(*entry.collider, "its mesh has no vertices");
    for (const Vector3& v : mesh->vertices) {
        // Checked after scaling, since a vertex in range can be carried out of it by the scale.
        if (!withinRange(v * scale))
            return inert(*entry.collider, "its mesh has a non-finite or too distant vertex");
    }
    // A hull needs only the points, so the triangle checks below do not apply to it.
    if (s.convex) return buildHull(entry, *mesh, scale);
    if (mesh->indices.size() < 3 || mesh->indices.size() % 3 != 0)
        return inert(*entry.collider, "its mesh has no whole triangles");
    for (std::uint32_t index : mesh->indices) {
        // Bullet uses the indices to read vertices without checking them, so a bad one would read
        // past the array.
        if (index >= mesh->vertices.size()) {
            return inert(*entry.collider,
                         fmt::format("its mesh indexes vertex {} of {}", index, mesh->vertices.size()));
        }
    }
    entry.mesh = meshShapes(s.mesh);
    entry.size = {ShapeKind::Mesh, btVector3(0, 0, 0), 0, 0, 1};
    // A thin wrapper that adds this collider's scale to the shared tree. It holds the tree by raw
    // pointer, and entry.mesh keeps that tree alive.
    entry.shape = std::make_unique<btScaledBvhTriangleMeshShape>(entry.mesh->tree.get(), toBt(scale));
    return true;
}

// Makes the entry's Bullet shape from the collider's settings and its transform's scale.
// A degenerate or out-of-range shape is logged and leaves the entry without one: inert.
bool WorldImpl::buildShape(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    Collider::Shape s = collider.shape();
    const Transform& t = collider.transform();
    // Magnitudes size the shape, while entry.scale keeps the signs.
    Vector3 scale = glm::abs(t.lossyScale());
    entry.scale = t.lossyScale();
    // Cleared before the checks, so that a failed one leaves no stale shape behind. The shape goes
    // before the mesh data it points into, and raw pointers to the old shape dangle from here on.
    entry.shape.reset();
    entry.sweepShape.reset();
    entry.mesh.reset();
    if (!math::isFinite(t.position()) || !math::isFinite(t.rotation()))
        return inert(collider, "its transform is not finite");
    if (!withinRange(t.position())) {
        return inert(collider, fmt::format("its position ({}, {}, {}) is beyond {} of the origin",
                                           t.position().x, t.position().y, t.position().z, kMaxExtent));
    }
    if (!sound(scale)) {
        return inert(collider,
                     fmt::format("the transform's scale ({}, {}, {}) is zero, not finite or too large",
                                 scale.x, scale.y, scale.z));
    }
    // The centre is scaled with the transform, so the scaled offset is what must be in range.
    if (!withinRange(s.center * scale)) return inert(collider, "its centre is not finite or too far off");
    switch (s.kind) {
    case Collider::Shape::Kind::Box:
        return buildBox(entry, s, scale);
    case Collider::Shape::Kind::Sphere:
        return buildSphere(entry, s, scale);
    case Collider::Shape::Kind::Capsule:
        return buildCapsule(entry, s, scale);
    case Collider::Shape::Kind::Mesh:
        return buildMesh(entry, s, scale);
    }
    return false;
}

} // namespace engine::physics
