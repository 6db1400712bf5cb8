/*
 * Ties the life of an OpenGL object to a C++ handle that remembers its kind and id. Deletion calls
 * OpenGL, so a filled handle must go while its context is still current.
 */
#pragma once
// Owning handles to OpenGL objects.
#include <epoxy/gl.h>

#include <utility>

namespace app {

enum class GlKind { Buffer, VertexArray, Texture, Framebuffer, Program, Shader };

// Deletes its object when it goes; moves, never copies.
class GlObject {
public:
    GlObject() = default;
    GlObject(GlKind kind, GLuint id) : m_kind(kind), m_id(id) {}
    ~GlObject() { release(); }
    GlObject(GlObject&& other) noexcept : m_kind(other.m_kind), m_id(std::exchange(other.m_id, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        // Without this check, assigning a handle to itself would delete the object it should keep.
        if (this != &other) {
            release();
            m_kind = other.m_kind;
            // The source drops to 0, so just one handle deletes the object.
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }

    static GlObject buffer();
    static GlObject vertexArray();
    static GlObject texture();
    static GlObject framebuffer();

    GLuint id() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }

private:
    void release();

    GlKind m_kind = GlKind::Buffer;
    GLuint m_id = 0;
};

} // namespace app
