#pragma once
// Meshes split finely enough that light worked out at their vertices follows a lamp's falloff
// across a large face.
#include "engine/render/Mesh.h"

namespace app {

// The mesh's triangles split into pieces at most spacing on a side (a huge face gets a coarser
// spacing, not all the memory). Two triangles that make a parallelogram, as a box's faces do,
// become a grid of cells, each split on its diagonal (a side up to 1.5 spacings long is not cut); others are
// halved across their longest edge, sharing the new vertices along shared edges. Normals come out of unit
// length (zero where they have none); a trailing part of a triangle is dropped; the indices must be within
// the vertices, whose normals and uvs must be as many.
engine::Mesh splitForLighting(const engine::Mesh& mesh, float spacing);

} // namespace app
