#pragma once
#include "engine/physics/Collider.h"

#include <memory>

namespace engine {

// A triangle mesh, or its convex hull when convex is set. Only a convex mesh can move
// with a dynamic body or act as a trigger volume.
class MeshCollider : public Collider {
public:
    // Vertices in the object's local space, scaled by the transform. Without a mesh it collides
    // with nothing, silently; one without vertices, with a vertex index out of range or,
    // when not convex, with no whole triangles makes it inert.
    const std::shared_ptr<Mesh>& mesh() const { return m_mesh; }
    void setMesh(std::shared_ptr<Mesh> mesh);
    // Default false.
    bool convex() const { return m_convex; }
    void setConvex(bool convex);

    static void reflect(Reflector<MeshCollider>& r);

protected:
    Shape shape() const override;

private:
    std::shared_ptr<Mesh> m_mesh;
    bool m_convex = false;
};

} // namespace engine
