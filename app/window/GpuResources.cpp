/*
 * Copies the engine's meshes and images into OpenGL buffers and textures. Lookups go through an
 * AssetCache, which runs the upload the first time an asset is asked for and returns the stored
 * copy while the asset lives. A mesh that changes is instead uploaded by its owner and rewritten
 * in place, in the same vertex layout. The uploads and the constructor of GpuTextures call OpenGL,
 * so a context must be current before them.
 */
#include "app/window/GpuResources.h"

#include <cstring>

namespace app {

namespace {

// Position, normal and uv of each vertex, interleaved.
std::vector<float> interleaved(const engine::Mesh& mesh) {
    std::vector<float> data;
    data.reserve(mesh.vertices.size() * 8);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        engine::Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : engine::Vector3(0.0f);
        engine::Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : engine::Vector2(0.0f);
        const engine::Vector3& p = mesh.vertices[i];
        // Eight floats a vertex, in this order: the stride and offsets in uploadMesh depend on it.
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    return data;
}

} // namespace

// Overwrites from the start of the existing buffer without resizing it. With more vertices than
// were uploaded, OpenGL rejects the write and the old ones stay. Indices and bounds are left as
// they were at the upload.
void writeVertices(const GpuMesh& gpu, const engine::Mesh& mesh) {
    std::vector<float> data = interleaved(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(data.size() * sizeof(float)), data.data());
}

GpuMesh uploadMesh(const engine::Mesh& mesh, GLenum usage) {
    GpuMesh gpu;
    gpu.bounds = mesh.bounds();
    std::vector<float> data = interleaved(mesh);
    // An index past the vertices would read outside the buffer: such a mesh draws nothing.
    bool valid = true;
    for (std::uint32_t index : mesh.indices)
        valid = valid && index < mesh.vertices.size();

    gpu.vertexArray = GlObject::vertexArray();
    gpu.vertices = GlObject::buffer();
    gpu.indices = GlObject::buffer();
    // Bound before the rest, since the vertex array records the index buffer and the attribute
    // pointers set while it is bound.
    glBindVertexArray(gpu.vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
    // Otherwise indexCount keeps its 0. With 4 vertices, for example, an index of 4 is already one
    // too many.
    if (valid) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        gpu.indexCount = GLsizei(mesh.indices.size());
    }
    // 32 bytes a vertex, the normal starting at byte 12 and the uv at byte 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Unbound so that a later index buffer binding does not replace the one recorded here.
    glBindVertexArray(0);
    return gpu;
}

// The reference stays good until the entry is erased, by a sweep after the mesh is gone or by a
// new mesh at its address.
GpuMesh& GpuMeshes::get(const std::shared_ptr<const engine::Mesh>& mesh) {
    return m_cache.get(mesh, [](const engine::Mesh& m) { return uploadMesh(m); });
}

GlObject plainTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    GlObject texture = GlObject::texture();
    const std::uint8_t pixel[4] = {r, g, b, a};
    glBindTexture(GL_TEXTURE_2D, texture.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

// The bump colour, read the usual way for normal maps (twice the value less one), is about (0, 0,
// 1): a normal that is not bent.
GpuTextures::GpuTextures()
    : m_white(plainTexture(255, 255, 255, 255)), m_black(plainTexture(0, 0, 0, 255)),
      m_grey(plainTexture(128, 128, 128, 255)), m_bump(plainTexture(128, 128, 255, 255)) {}

GLuint GpuTextures::fill(const std::string& name) const {
    if (name == "black") return m_black.id();
    if (name == "grey") return m_grey.id();
    if (name == "bump") return m_bump.id();
    return m_white.id();
}

GLuint GpuTextures::get(const std::shared_ptr<const engine::Texture>& texture) {
    const std::size_t rowBytes = std::size_t(texture->width) * 4;
    if (texture->width <= 0 || texture->height <= 0 ||
        texture->pixels().size() != rowBytes * std::size_t(texture->height))
        return m_white.id();
    // Runs the upload once per live texture: pixels changed afterwards do not reach the GPU copy.
    return m_cache
        .get(texture,
             [&](const engine::Texture& t) {
                 // Rows go in bottom first, so uv (0, 0) is the image's lower-left corner.
                 std::vector<std::uint8_t> flipped(t.pixels().size());
                 // With a height of 3, row 0 takes the image's row 2, row 1 stays and row 2 takes
                 // row 0.
                 for (int y = 0; y < t.height; ++y) {
                     std::memcpy(&flipped[std::size_t(y) * rowBytes],
                                 &t.pixels()[std::size_t(t.height - 1 - y) * rowBytes], rowBytes);
                 }
                 GlObject gpu = GlObject::texture();
                 glBindTexture(GL_TEXTURE_2D, gpu.id());
                 glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                 glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                              flipped.data());
                 // Built from the level just uploaded, so it has to follow it; the minifying
                 // filter below reads these smaller levels.
                 glGenerateMipmap(GL_TEXTURE_2D);
                 glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
                 glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                 glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
                 glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
                 return gpu;
             })
        .id();
}

} // namespace app
