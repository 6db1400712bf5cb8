/*
 * Connects the drawing types to the loading code: components by name, the render settings as a
 * section of the scene file, and meshes, textures and materials by file extension for reading
 * ahead.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ObjectLoader.h"

namespace engine {

void registerRenderTypes() {
    TypeRegistry::add<Camera>("Camera");
    TypeRegistry::add<Renderer>("Renderer");
    TypeRegistry::add<MeshFilter>("MeshFilter");
    TypeRegistry::add<MeshRenderer>("MeshRenderer");
    TypeRegistry::add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    TypeRegistry::add<ImageEffect>("ImageEffect");
    TypeRegistry::add<Light>("Light");
    TypeRegistry::add<ParticleSystem>("ParticleSystem");
    ObjectLoader::addSceneSection("renderSettings",
                                  [](Runtime& runtime, const Json& value, LoadContext& context) {
                                      // Errors in the section are reported under this name; it is
                                      // cleared afterwards so that later errors do not carry it.
                                      context.object = "renderSettings";
                                      // The values go straight into the runtime's live settings,
                                      // not into a fresh set.
                                      readFields(&runtime.system<RenderSystem>().settings,
                                                 TypeRegistry::of<RenderSettings>(), value, context);
                                      context.object.clear();
                                  });
    // Meshes and materials share the .json extension, so each also passes a key of its own:
    // "vertices", which a JSON mesh must have, and "shader" for materials.
    ResourceCache::readAheadAs<Mesh>(".json", "vertices");
    ResourceCache::readAheadAs<Mesh>(".obj");
    ResourceCache::readAheadAs<Texture>(".png");
    ResourceCache::readAheadAs<Material>(".json", "shader");
}

} // namespace engine
