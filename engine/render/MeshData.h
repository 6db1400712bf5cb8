#pragma once
// A mesh written as JSON in the engine's own space (Y up, +Z forward, +X right, front faces
// wound clockwise), data/Resources/<path>.json:
//   {"vertices": [[x, y, z], ...],
//    "normals": [[x, y, z], ...],   one per vertex; without them, averaged from the faces
//    "uvs": [[u, v], ...],          one per vertex; without them, 0
//    "triangles": [[a, b, c], ...], at least one, by the indices of its corners
//    "boneWeights": [{"bones": [0, 1], "weights": [0.75, 0.25]}, ...],
//    "bindposes": [[[1, 0, 0, 0], [0, 1, 0, -1], [0, 0, 1, 0], [0, 0, 0, 1]], ...]}
// A skinned mesh has the last two, a rigid one neither: one weight per vertex, naming one to
// four bones (indices into the bind poses) with as many weights, each at least 0, summing to 1
// within 0.01 (then scaled to sum to 1 exactly); and one bind pose per bone, the matrix from the
// mesh's space into the bone's written row by row, affine (its last row 0, 0, 0, 1).
#include "engine/core/Codec.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// Throws a LoadError naming the file and the field ("boneWeights[12].weights") for anything
// else: an unknown key, a count that does not match the vertices, an index past the vertices
// or the bones, weights that do not sum to 1, a bind pose that is no affine matrix.
std::shared_ptr<Mesh> readMeshData(const Json& json, LoadContext& context);

} // namespace engine
