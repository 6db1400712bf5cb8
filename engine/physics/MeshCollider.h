#pragma once
#include "engine/physics/Collider.h"

#include <memory>

namespace engine {

// A triangle mesh, or its convex hull when convex is set. Only a convex mesh can move
// with a dynamic body or act as a trigger volume.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<Mesh>& mesh() const { return m_mesh; }
    void setMesh(std::shared_ptr<Mesh> mesh);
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
