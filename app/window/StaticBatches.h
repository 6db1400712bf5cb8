#pragma once
// Static geometry merged into few large meshes: the renderers on static objects that share
// a material, a layer and a cell of space are drawn as one. The merge is redone whenever the
// set of static renderers, their poses, meshes or materials change.
//
// Their lighting is worked out on the CPU: the diffuse light of every lamp that reaches a
// batch, summed at each vertex, is its attribute kStaticLight. Merged faces are split into
// triangles no longer than kLightSpacing on a side, fine enough for a lamp's falloff across
// a floor. A batch is lit again only when a light that reaches it changes, appears or goes.
#include "app/window/GpuResources.h"
#include "app/window/SceneContents.h"
#include "app/window/SceneLight.h"
#include "engine/render/Material.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace app {

// Fine enough that a room lamp's light stays within 7% of the per-pixel curve; coarse enough
// that the software renderer's set-up of the triangles, on the main thread, stays small.
inline constexpr float kLightSpacing = 0.75f; // metres

// A batch's triangles that face along one axis (x, -x, y, -y, z, -z), then all the others:
// a run of its indices each, so that the runs an eye sees only from behind are not drawn.
inline constexpr std::size_t kFacings = 7;
struct FacingRun {
    GLsizei first = 0, count = 0; // in indices
    float nearest = 0.0f;         // the least height of its triangles along the axis
};
using FacingRuns = std::array<FacingRun, kFacings>;

class StaticBatches {
public:
    struct Batch {
        GpuMesh mesh;                                             // in world space
        std::vector<std::shared_ptr<engine::Material>> materials; // the one they share
        int layer = 0;
        engine::Bounds bounds;
        std::vector<engine::Vector3> positions, normals; // the mesh's, for the lighting; unit normals
        GlObject light;                                  // the lights' sum per vertex
        FacingRuns facings;

        // Bit i: run i may show a front face to the eye.
        std::uint32_t facingsSeenFrom(const engine::Vector3& eye) const;
    };

    // Renderers that cannot be merged (transparent or meshless) are left in unmerged.
    void update(const std::vector<Drawn>& statics, std::vector<Drawn>& unmerged);
    // Lights the batches with all of the scene's lights, after an update.
    void light(const std::vector<SceneLight>& lights);
    const std::vector<Batch>& batches() const { return m_batches; }

private:
    void rebuild(const std::vector<Drawn>& mergeable);

    std::size_t m_signature = 0;
    std::vector<Batch> m_batches;
    std::vector<Drawn> m_unmerged;
    std::vector<SceneLight> m_lights; // as the batches were lit with
};

// True for a material drawn blended, after the opaque objects: its colour is not opaque.
bool isTransparent(const engine::Material& material);

} // namespace app
