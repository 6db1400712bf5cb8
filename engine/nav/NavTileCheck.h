#pragma once
// Detour trusts the bytes of the tiles it is given: it follows their counts and indices
// without a bound. These checks stand between a cache file and Detour: every count, index
// and range that Detour's readers follow must stay inside its tile. Each returns why a tile
// fails, or an empty string.
#include <string>
#include <vector>

namespace engine {

// A tile cache layer as the bake lays it out: the header, then the heights, areas and
// neighbour connections of its width × height cells; no connection leads off the grid.
std::string checkNavLayer(const std::vector<unsigned char>& layer);

// A built mesh tile: the header, then vertices, polygons, links, detail meshes, detail
// vertices and triangles and the bounding-volume tree, each the size its count says; every
// vertex, neighbour, detail and tree index within its array; finite vertices and bounds; no
// off-mesh connections (the bake makes none).
std::string checkNavTile(const std::vector<unsigned char>& tile);

} // namespace engine
