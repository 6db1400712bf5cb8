#pragma once
// Triangle meshes: the built-in primitives and OBJ files among the resources.
// Front faces wind clockwise seen from the front, as the left-handed space (Y up, +Z forward,
// +X right) has them: for a triangle (a, b, c), cross(b - a, c - a) points out of the surface.
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The sizes the scene data's scales assume: a unit cube, a 10 x 10 plane facing up, a unit quad facing -Z,
// a sphere of diameter 1, a capsule and a cylinder 2 high and 1 wide along Y.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Mesh : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices; // three per triangle

    // Local-space box around the vertices.
    Bounds bounds() const;

    // A new copy of a built-in shape.
    static std::shared_ptr<Mesh> primitive(PrimitiveType type);
    // "Primitives/Cube" and the other type names give a primitive; any other path reads
    // data/Resources/<path>.obj (right-handed, so X is mirrored on the way in).
    static std::shared_ptr<Mesh> loadAsset(ResourceCache& cache, const std::string& path);
};

} // namespace engine
