/*
 * Creates OpenGL names and deletes them with the call that fits their kind. The four factories
 * share one helper; programs and shaders have no factory here and are wrapped through the
 * constructor instead.
 */
#include "app/window/GlObjects.h"

namespace app {

namespace {

template <class Generate> GlObject generated(GlKind kind, Generate generate) {
    GLuint id = 0;
    generate(1, &id);
    return {kind, id};
}

} // namespace

GlObject GlObject::buffer() {
    return generated(GlKind::Buffer, glGenBuffers);
}
GlObject GlObject::vertexArray() {
    return generated(GlKind::VertexArray, glGenVertexArrays);
}
GlObject GlObject::texture() {
    return generated(GlKind::Texture, glGenTextures);
}
GlObject GlObject::framebuffer() {
    return generated(GlKind::Framebuffer, glGenFramebuffers);
}

void GlObject::release() {
    // Id 0 marks an empty or moved-from handle, which has nothing to delete.
    if (!m_id) return;
    switch (m_kind) {
    case GlKind::Buffer:
        glDeleteBuffers(1, &m_id);
        break;
    case GlKind::VertexArray:
        glDeleteVertexArrays(1, &m_id);
        break;
    case GlKind::Texture:
        glDeleteTextures(1, &m_id);
        break;
    case GlKind::Framebuffer:
        glDeleteFramebuffers(1, &m_id);
        break;
    case GlKind::Program:
        glDeleteProgram(m_id);
        break;
    case GlKind::Shader:
        glDeleteShader(m_id);
        break;
    }
    // Marks the handle empty, so a second release does nothing.
    m_id = 0;
}

} // namespace app
