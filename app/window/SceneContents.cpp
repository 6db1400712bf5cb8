/*
 * Walks the runtime's active objects once and sorts their enabled components into the lists that
 * the renderer reads. The component's exact type picks the list, through a cache that lasts across
 * frames, while the lists are refilled on each call. They hold plain pointers to components, so
 * they serve only until those components go.
 */
#include "app/window/SceneContents.h"

#include "engine/core/Runtime.h"
#include "engine/fx/Outline.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace app {

SceneContents::Kind SceneContents::kindOf(const engine::Component& component) {
    // Through the reference, typeid gives the object's own class, so a class derived from one of
    // those below counts as Other.
    const std::type_info* type = &typeid(component);
    for (const auto& [known, kind] : m_kinds) {
        if (known == type) return kind;
    }
    Kind kind = *type == typeid(engine::MeshFilter)            ? Kind::MeshFilter
                : *type == typeid(engine::MeshRenderer)        ? Kind::MeshRenderer
                : *type == typeid(engine::SkinnedMeshRenderer) ? Kind::SkinnedMeshRenderer
                : *type == typeid(engine::Light)               ? Kind::Light
                : *type == typeid(engine::ParticleSystem)      ? Kind::ParticleSystem
                : *type == typeid(engine::Outline)             ? Kind::Outline
                                                               : Kind::Other;
    // Other is remembered too, so a type of no interest also pays for the string comparisons just
    // once.
    m_kinds.emplace_back(type, kind);
    return kind;
}

void SceneContents::gather(const engine::Runtime& runtime) {
    renderers.clear();
    statics.clear();
    lights.clear();
    particles.clear();
    outlines.clear();
    for (const auto& object : runtime.objects()) {
        if (!object->activeInHierarchy()) continue;
        const engine::MeshFilter* filter = nullptr;
        engine::Renderer* meshRenderer = nullptr;
        for (const auto& component : object->components()) {
            if (component->destroyed()) continue;
            engine::Component* c = component.get();
            Kind kind = kindOf(*c);
            // Taken before the enabled check: a filter only supplies the mesh, and a disabled one
            // still does. The first one on the object wins.
            if (kind == Kind::MeshFilter && !filter) filter = static_cast<const engine::MeshFilter*>(c);
            if (!c->enabled()) continue;
            switch (kind) {
            case Kind::MeshRenderer:
                // Held until the loop ends, because the filter may come later in the component
                // list than the renderer.
                if (!meshRenderer) meshRenderer = static_cast<engine::Renderer*>(c);
                break;
            case Kind::SkinnedMeshRenderer:
                // It carries its own mesh and needs no filter. When skinned() is false the last
                // field stays null, and it is drawn rigidly by its transform.
                if (const auto* skinned = static_cast<engine::SkinnedMeshRenderer*>(c); skinned->sharedMesh) {
                    renderers.push_back({static_cast<engine::Renderer*>(c), skinned->sharedMesh,
                                         skinned->skinned() ? skinned : nullptr});
                }
                break;
            case Kind::Light:
                lights.push_back(static_cast<engine::Light*>(c));
                break;
            case Kind::ParticleSystem:
                particles.push_back(static_cast<engine::ParticleSystem*>(c));
                break;
            case Kind::Outline:
                outlines.push_back(static_cast<engine::Outline*>(c));
                break;
            default:
                break;
            }
        }
        if (meshRenderer && filter && filter->mesh)
            (object->isStatic() ? statics : renderers).push_back({meshRenderer, filter->mesh});
    }
}

std::shared_ptr<const engine::Mesh> meshOf(const engine::Renderer& renderer) {
    // Unlike kindOf, the cast also accepts classes derived from the skinned renderer.
    if (const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(&renderer))
        return skinned->sharedMesh;
    const auto* filter = renderer.getComponent<engine::MeshFilter>();
    return filter ? filter->mesh : nullptr;
}

} // namespace app
