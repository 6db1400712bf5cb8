// A mesh file, drawn by a skinned mesh renderer: its bounds and its skinned vertices and normals.
#include "FuzzWorld.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Resources.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& world = fuzz::World::shared(fuzz::Services::LeftOut).next({"Fuzz/Malla"});
    fuzz::writeFile(fuzz::dataRoot() / "Resources" / "Fuzz" / "Malla.json",
                    {reinterpret_cast<const char*>(data), size});
    engine::LogCapture log;
    auto mesh = engine::Resources::load<engine::Mesh>("Fuzz/Malla");
    if (!mesh) return 0;
    if (mesh->skinned() && mesh->boneWeights.size() != mesh->vertices.size())
        fuzz::broken("a skinned mesh has one weight a vertex");
    // Its bones gone, each places the vertices it moves by the renderer's own transform.
    auto& renderer = world.runtime.createObject("Cuerpo").addComponent<engine::SkinnedMeshRenderer>();
    renderer.sharedMesh = mesh;
    renderer.bones.resize(mesh->bindposes.size());
    const engine::Bounds bounds = renderer.bounds();
    if (!std::isfinite(bounds.center.x) || !std::isfinite(bounds.extents.x)) fuzz::broken("finite bounds");
    if (!renderer.skinned()) return 0;
    std::vector<engine::Matrix4> bones;
    renderer.boneMatrices(bones);
    std::vector<engine::Vector3> vertices, normals;
    mesh->skinVertices(bones, vertices);
    mesh->skinDirections(bones, mesh->normals, normals);
    return 0;
}
