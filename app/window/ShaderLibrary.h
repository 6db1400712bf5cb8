#pragma once
// Builds the GLSL of the engine's shader descriptions into programs. The sources are written
// in the GLSL ES 3.0 subset; each gets the version line of the context and the shared
// declarations of Internal/Common.glsl in front; a line #include "file" takes in another
// file of the folder. A pass that fails to compile or link is
// logged once with the shader's name and the driver's message, and draws with the plain
// fallback instead.
//
// Uniform names: u_* are the window's own (u_LightCount, u_Lights and the Frame block); vertex shaders
// get each instance's model matrix as the attribute a_Model;
// _MainTex_TexelSize and _CameraDepthTexture are filled in for image effects; every other
// uniform is a material property of that name.
#include "app/window/AssetCache.h"
#include "app/window/GlObjects.h"
#include "app/window/GpuResources.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace app {

inline constexpr GLuint kFrameBlockBinding = 0;

struct GlProgram {
    struct Property {
        std::string name;
        GLenum type = GL_FLOAT;
        GLint location = -1;
        int unit = -1;                // samplers: the texture unit
        std::string fill = "white";   // samplers: the plain texture while none is set
        engine::Vector4 absent{0.0f}; // vectors: the value while the material has none
    };

    GlObject program;
    std::vector<Property> properties;
    GLint lightCount = -1;
    GLint lightIndices = -1;
    GLint texelSize = -1;
    int depthUnit = -1;

    explicit operator bool() const { return bool(program); }
    const Property* find(const std::string& name) const;
};

// What a program draws; each use has its own fallback. StaticMesh: static batches, whose light
// is in their vertices (StaticBatches.h): the sources get the line #define STATIC_LIGHTING.
enum class ProgramUse { Mesh, StaticMesh, Blit };

class ShaderLibrary {
public:
    // folder: the data root's shaders/, where the descriptions' passes are.
    explicit ShaderLibrary(std::filesystem::path folder);

    // One pass of a shader; the fallback for a null shader, a missing pass or a failed build.
    const GlProgram& program(const std::shared_ptr<const engine::Shader>& shader, int pass, ProgramUse use);
    // A program of the window's own from two files below the folder; empty when it fails.
    const GlProgram& internal(const std::string& vertex, const std::string& fragment);
    const GlProgram& fallback(ProgramUse use);

    // Sets the program's material properties from the material (null: none); the program
    // must be in use.
    void apply(const GlProgram& program, const engine::Material* material, GpuTextures& textures) const;
    void sweep() {
        m_shaders.sweep();
        m_staticShaders.sweep();
    }

private:
    using Passes = std::vector<std::unique_ptr<GlProgram>>; // null where the pass failed
    std::unique_ptr<GlProgram> build(const std::string& label, const std::string& vertex,
                                     const std::string& fragment, const engine::Shader* description,
                                     const std::string& defines = {});
    GlObject compile(const std::string& label, const std::string& file, GLenum stage,
                     const std::string& defines);
    bool expand(const std::string& label, const std::string& file, std::string& out, int depth) const;
    void listUniforms(GlProgram& program, const engine::Shader* description) const;

    std::filesystem::path m_folder;
    std::string m_prelude;
    AssetCache<engine::Shader, Passes> m_shaders, m_staticShaders;
    std::map<std::string, std::unique_ptr<GlProgram>> m_internal;
    std::unique_ptr<GlProgram> m_meshFallback, m_blitFallback;
    GlProgram m_none;
};

} // namespace app
