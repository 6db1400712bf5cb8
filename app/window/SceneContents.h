#pragma once
// What the frame draws, gathered in one pass over the runtime's objects.
#include "engine/core/Math.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace engine {
class Component;
class Light;
class Mesh;
class Outline;
class ParticleSystem;
class Renderer;
class Runtime;
class SkinnedMeshRenderer;
} // namespace engine

namespace app {

// A renderer and the mesh it draws.
struct Drawn {
    engine::Renderer* renderer;
    std::shared_ptr<const engine::Mesh> mesh;
    const engine::SkinnedMeshRenderer* skinned = nullptr; // the renderer, when it draws deformed
};

struct SceneContents {
    std::vector<Drawn> renderers; // enabled, on active objects, with a mesh; static ones apart
    std::vector<Drawn> statics;   // static mesh renderers, which are batched
    std::vector<engine::Light*> lights;
    std::vector<engine::ParticleSystem*> particles;
    std::vector<engine::Outline*> outlines;

    void gather(const engine::Runtime& runtime);

private:
    enum class Kind { Other, MeshFilter, MeshRenderer, SkinnedMeshRenderer, Light, ParticleSystem, Outline };
    Kind kindOf(const engine::Component& component);
    // Types are told apart by the address of their type_info, found once by comparison:
    // comparing type_infos costs a string comparison each, which adds up over thousands.
    // A game has a few dozen component types, so a list searched in order beats a hash.
    std::vector<std::pair<const std::type_info*, Kind>> m_kinds;
};

// The mesh a renderer draws, or null.
std::shared_ptr<const engine::Mesh> meshOf(const engine::Renderer& renderer);

} // namespace app
