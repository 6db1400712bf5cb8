#pragma once
// Holds the mesh that the object's mesh renderer draws.
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

template <class T> class Reflector;

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh; // shared with every filter that uses the asset

    static void reflect(Reflector<MeshFilter>& r);
};

} // namespace engine
