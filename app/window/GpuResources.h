#pragma once
// The GPU copies of meshes and textures, made on first use and freed once the asset is gone.
#include "app/window/AssetCache.h"
#include "app/window/GlObjects.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace app {

// Vertex attribute locations every mesh shader uses; the per-instance kModel takes four, one per
// column; kStaticLight is the light of static batches (StaticBatches.h).
enum VertexAttribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kSmoothNormal = 3,
    kModel = 4,
    kStaticLight = 8
};

struct GpuMesh {
    GlObject vertexArray;
    GlObject vertices; // position, normal and uv, interleaved
    GlObject indices;
    GLsizei indexCount = 0;
    engine::Bounds bounds; // local space
};

// Uploads a mesh's arrays; normals and uvs shorter than the positions read as zero. A mesh whose
// vertices are written again (writeVertices) is uploaded with usage GL_DYNAMIC_DRAW.
GpuMesh uploadMesh(const engine::Mesh& mesh, GLenum usage = GL_STATIC_DRAW);
// Writes the vertices of a mesh into the GPU copy of a mesh with as many.
void writeVertices(const GpuMesh& gpu, const engine::Mesh& mesh);

class GpuMeshes {
public:
    GpuMesh& get(const std::shared_ptr<const engine::Mesh>& mesh);
    void sweep() { m_cache.sweep(); }

private:
    AssetCache<engine::Mesh, GpuMesh> m_cache;
};

class GpuTextures {
public:
    GpuTextures();
    // The texture's GPU copy; a texture whose pixels do not match its size draws white.
    GLuint get(const std::shared_ptr<const engine::Texture>& texture);
    // The plain texture a shader property names while no texture is set: "white", "black",
    // "grey" or "bump"; anything else is white.
    GLuint fill(const std::string& name) const;
    void sweep() { m_cache.sweep(); }

private:
    AssetCache<engine::Texture, GlObject> m_cache;
    GlObject m_white, m_black, m_grey, m_bump;
};

// A texture of one colour, one pixel wide.
GlObject plainTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

} // namespace app
