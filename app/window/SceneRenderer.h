#pragma once
// Draws one camera's view of the scene into the bound target: the meshes with their
// materials (opaque ones sorted by state, then the transparent ones far to near), and the
// outlines through the stencil buffer. Skinned meshes draw deformed by their bones
// (SkinnedMeshes.h). Static batches carry the light of all the scene's
// lights in their vertices (StaticBatches.h). Every other draw lists the lights of the camera
// whose range reaches its bounds; the fragment shader tests each of them against its own
// distance and heights (SceneLight.h), so a large object is lit only where a lamp reaches.
#include "app/window/GpuResources.h"
#include "app/window/SceneContents.h"
#include "app/window/SceneLight.h"
#include "app/window/ShaderLibrary.h"
#include "app/window/SkinnedMeshes.h"
#include "app/window/StaticBatches.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <glm/vec4.hpp>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class Material;
class Outline;
class Runtime;
} // namespace engine

namespace app {

inline constexpr int kMaxLights = 16; // per camera, as in Common.glsl; one bit each in a draw's mask

// The Frame block of Common.glsl, laid out as std140.
struct FrameBlock {
    engine::Matrix4 view{1.0f};
    engine::Matrix4 projection{1.0f};
    engine::Matrix4 viewProjection{1.0f};
    engine::Vector4 cameraPosition{0.0f};
    engine::Vector4 ambient{0.0f};
    engine::Vector4 fogColor{0.0f};
    engine::Vector4 fogParams{0.0f};
    engine::Vector4 screenParams{0.0f};
    engine::Vector4 time{0.0f};
    engine::Vector4 lightPosition[kMaxLights]{};
    engine::Vector4 lightColor[kMaxLights]{};
    engine::Vector4 lightDirection[kMaxLights]{};
    engine::Vector4 lightHeights[kMaxLights]{};
};

class SceneRenderer {
public:
    SceneRenderer(ShaderLibrary& shaders, GpuMeshes& meshes, GpuTextures& textures);

    // Once a frame, before the cameras: gathers the scene and merges its static geometry.
    void prepare(const engine::Runtime& runtime);
    const SceneContents& contents() const { return m_contents; }

    // Fills and binds the Frame block for a camera drawing into a target of that size.
    void beginCamera(const engine::Camera& camera, int width, int height, float time);
    const FrameBlock& frame() const { return m_frame; }
    // Draws what the camera sees into the bound target.
    void drawCamera(const engine::Camera& camera);

private:
    struct Item {
        const GlProgram* program;
        const engine::Material* material;
        const GpuMesh* mesh;
        engine::Matrix4 model;
        std::uint32_t lights; // bit i: light i of the Frame block reaches the bounds
        float distance;       // from the camera, for the transparent ones
        float screenShare;    // of the screen its bounds cover, at most 1
        // Static batches: the runs of their triangles by facing, and which of them to draw.
        const FacingRuns* facings = nullptr;
        std::uint32_t seen = 0;
    };
    struct OutlineMeshes {
        engine::Ref<engine::Outline> outline;
        std::vector<GLuint> sources; // the mesh buffer each was made with
        std::vector<GlObject> arrays, normals;
    };

    // The scene's lights, its floors and ceilings found among the static boxes.
    void gatherLights();
    // The camera's lights in the Frame block.
    void takeLights(const engine::Vector3& eye);
    std::uint32_t lightsFor(const engine::Bounds& bounds) const;
    float screenShare(const engine::Bounds& bounds) const;
    bool inFrustum(const engine::Bounds& bounds) const;
    // The items of a mesh in the frustum, one per material and pass.
    void addItems(const GpuMesh& mesh, const engine::Matrix4& model, const engine::Bounds& bounds,
                  const std::vector<std::shared_ptr<engine::Material>>& materials, const engine::Vector3& eye,
                  ProgramUse use);
    void addItem(const GpuMesh& mesh, const engine::Matrix4& model, const engine::Bounds& bounds,
                 const engine::Material* material, const engine::Vector3& eye, ProgramUse use);
    // Hands the program the indices of the lights in the mask.
    void setLights(const GlProgram& program, std::uint32_t lights);
    // Binds the program and sets the material's values, each only when it changes.
    void use(const GlProgram& program, const engine::Material* material);
    static bool sameDraw(const Item& a, const Item& b) {
        return a.program == b.program && a.material == b.material && a.mesh == b.mesh && a.lights == b.lights;
    }
    // A static batch's runs of triangles in the mask, in one call.
    static void drawRuns(const FacingRuns& runs, std::uint32_t mask);
    // The camera draw's stages: the items the mask lets through, sorted, then drawn.
    void addStaticBatches(const engine::Vector3& eye, std::uint32_t cullingMask);
    void addDynamicMeshes(const engine::Vector3& eye, std::uint32_t cullingMask);
    void sortItems();
    // The static batches, then the other opaque items, with a depth pass first when they overlap.
    void drawOpaque();
    // Far to near, blended, writing no depth.
    void drawTransparent();
    // With depthOnly, only the depth of the items, through that program.
    void draw(const std::vector<Item>& items, const GlProgram* depthOnly = nullptr);
    void drawOutline(const engine::Outline& outline, std::uint32_t cullingMask);
    // The vertex array that draws an outline's target: the mesh's vertices and the smoothed
    // normals, or, for a deformed body, the normals turned this frame, written anew each time.
    const GlObject* outlineArray(const engine::Outline& outline, std::size_t target, const GpuMesh& mesh,
                                 const std::vector<engine::Vector3>* turned);

    ShaderLibrary& m_shaders;
    GpuMeshes& m_meshes;
    GpuTextures& m_textures;
    SceneContents m_contents;
    StaticBatches m_batches;
    SkinnedMeshes m_skinned;
    std::vector<engine::Vector3> m_turned; // a deformed outline target's normals
    std::vector<Drawn> m_dynamic;
    // How each material draws, worked out once a frame.
    struct MaterialDraw {
        bool transparent;
        std::vector<const GlProgram*> passes, staticPasses;
    };
    const MaterialDraw& materialDraw(const engine::Material* material);
    std::unordered_map<const engine::Material*, MaterialDraw> m_materialDraws;
    FrameBlock m_frame;
    GlObject m_frameBuffer;
    GlObject m_instances; // the model matrices of the items being drawn
    std::vector<engine::Matrix4> m_models;
    std::vector<SceneLight> m_sceneLights; // all of them, for the static batches
    std::vector<SceneLight> m_lights;      // the camera's, in the Frame block's order
    std::vector<engine::Bounds> m_slabs;   // flat static boxes: floors and ceilings stop lights
    std::vector<Item> m_static, m_opaque, m_transparent;
    engine::Vector4 m_planes[6];
    std::map<const engine::Outline*, OutlineMeshes> m_outlineMeshes;
    const GlProgram* m_program = nullptr;
    const engine::Material* m_material = nullptr;
};

} // namespace app
