/*
 * Decides whether a mesh can be drawn deformed, and works out the bone matrices and the world box
 * for it. skinned() is the gate: its size checks are what let boneMatrices() and bounds() index
 * bind poses and weights without checks of their own. bounds() takes its matrices from
 * boneMatrices(), so the box follows the same placings as the vertices.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Fields.h"

#include <limits>

namespace engine {

void SkinnedMeshRenderer::reflect(Reflector<SkinnedMeshRenderer>& r) {
    r.base<Renderer>()
        .field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .field("rootBone", &SkinnedMeshRenderer::rootBone)
        .field("bones", &SkinnedMeshRenderer::bones);
}

void SkinnedMeshRenderer::awake() {
    if (sharedMesh && sharedMesh->skinned() && !skinned()) {
        Log::error(
            fmt::format("The skinned mesh renderer of '{}' lists {} bones for the {} of its mesh '{}': "
                        "it draws rigid",
                        gameObject().name(), bones.size(), sharedMesh->bindposes.size(), sharedMesh->path()));
    }
}

bool SkinnedMeshRenderer::skinned() const {
    return sharedMesh && sharedMesh->skinned() && sharedMesh->bindposes.size() == bones.size() &&
           sharedMesh->boneWeights.size() == sharedMesh->vertices.size();
}

// Needs skinned() to hold, since it reads the mesh and one bind pose per bone. The bind pose
// stands on the right, so it acts on a vertex before the bone's transform does.
void SkinnedMeshRenderer::boneMatrices(std::vector<Matrix4>& out) const {
    out.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const Transform* bone = bones[i].get();
        out[i] =
            bone ? bone->localToWorldMatrix() * sharedMesh->bindposes[i] : transform().localToWorldMatrix();
    }
}

Bounds SkinnedMeshRenderer::bounds() const {
    // Also taken without a mesh, so worldBounds() may be handed null.
    if (!skinned()) {
        const Transform* root = rootBone.get();
        return worldBounds(sharedMesh.get(), root ? *root : transform());
    }
    // Every deformed vertex is a weighted mean of its bones' placings of it, so it lies within
    // the box around the boxes that the bones' own vertices make where each bone holds them.
    const Mesh& mesh = *sharedMesh;
    // Each box starts inside out, so the first vertex sets both corners, and a bone without
    // vertices keeps low above high, which the loop over the bones tests.
    constexpr float kFar = std::numeric_limits<float>::max();
    std::vector<Vector3> low(bones.size(), Vector3(kFar)), high(bones.size(), Vector3(-kFar));
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        const BoneWeight& w = mesh.boneWeights[v];
        for (std::size_t k = 0; k < BoneWeight::kMaxBones; ++k) {
            // An unused slot still names some bone; counting it would stretch that bone's box over
            // vertices it does not move.
            if (w.weights[k] <= 0.0f) continue;
            low[w.bones[k]] = glm::min(low[w.bones[k]], mesh.vertices[v]);
            high[w.bones[k]] = glm::max(high[w.bones[k]], mesh.vertices[v]);
        }
    }
    std::vector<Matrix4> placings;
    boneMatrices(placings);
    Vector3 lo(kFar), hi(-kFar);
    for (std::size_t b = 0; b < bones.size(); ++b) {
        if (low[b].x > high[b].x) continue; // a bone that moves no vertex
        Bounds placed = Bounds::fromMinMax(low[b], high[b]).transformed(placings[b]);
        lo = glm::min(lo, placed.min());
        hi = glm::max(hi, placed.max());
    }
    if (lo.x > hi.x) return {transform().position(), Vector3(0.0f)}; // no vertex weighs on a bone
    return Bounds::fromMinMax(lo, hi);
}

} // namespace engine
