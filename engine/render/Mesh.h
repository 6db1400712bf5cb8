#pragma once
// Triangle meshes: the built-in primitives, and JSON or OBJ files among the resources.
// Front faces wind clockwise seen from the front, as the left-handed space (Y up, +Z forward,
// +X right) has them: for a triangle (a, b, c), cross(b - a, c - a) points out of the surface.
// A skinned mesh also carries, per vertex, up to four bones and their weights, and per bone its
// bind pose; a skinned mesh renderer moves its vertices with those bones (linear blend skinning).
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Resources.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The sizes the scene data's scales assume: a unit cube, a 10 x 10 plane facing up, a unit quad facing -Z,
// a sphere of diameter 1, a capsule and a cylinder 2 high and 1 wide along Y.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// The bones that move one vertex and how much each does; unused slots weigh 0.
struct BoneWeight {
    static constexpr std::size_t kMaxBones = 4;
    std::array<std::uint32_t, kMaxBones> bones{}; // indices into the bind poses
    std::array<float, kMaxBones> weights{};       // at least 0, summing to 1
};

class Mesh : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices; // three per triangle
    // Skinning: one weight per vertex and one bind pose per bone (the matrix that takes the
    // mesh's space into the bone's as it stood when the mesh was bound), or neither: rigid.
    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4> bindposes;

    bool skinned() const { return !bindposes.empty(); }

    // Local-space box around the vertices.
    Bounds bounds() const;
    // Normals averaged over the faces around each vertex, weighted by their areas.
    void recalculateNormals();
    // One per vertex: the normals of every vertex at the same position averaged, so a hull
    // grown along them has no cracks at hard edges. Worked out at the first call and kept for
    // every outline of the mesh, so the vertices and normals are to be final by then.
    const std::vector<Vector3>& smoothNormals() const;

    // Linear blend skinning. bones holds one matrix per bind pose: its bone's local-to-world
    // times the bind pose, which takes the mesh's space to where the bone holds it now. Each
    // vertex goes to the sum of its bones' placings of it, by weight; directions (normals, one
    // per vertex) turn alike and come out of unit length.
    void skinVertices(const std::vector<Matrix4>& bones, std::vector<Vector3>& out) const;
    void skinDirections(const std::vector<Matrix4>& bones, const std::vector<Vector3>& directions,
                        std::vector<Vector3>& out) const;

    // A new copy of a built-in shape.
    static std::shared_ptr<Mesh> primitive(PrimitiveType type);
    // "Primitives/Cube" and the other type names give a primitive; any other path reads
    // data/Resources/<path>.json where there is one (MeshData.h), else <path>.obj
    // (right-handed, so X is mirrored on the way in; never skinned).
    static std::shared_ptr<Mesh> loadAsset(ResourceCache& cache, const std::string& path);

private:
    mutable std::optional<std::vector<Vector3>> m_smoothNormals;
};

} // namespace engine
