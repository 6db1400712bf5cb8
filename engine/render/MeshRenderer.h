#pragma once
// Draws the mesh of the MeshFilter on its object.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    static void reflect(Reflector<MeshRenderer>& r);
    Bounds bounds() const override;
    const Mesh* drawnMesh() const override;
};

} // namespace engine
