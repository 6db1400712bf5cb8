/*
 * Turns shader files into linked GL programs and feeds them material values. A request to program,
 * internal or fallback goes through build, which compiles both stages from the text expand puts
 * together, links them and has listUniforms sort the active uniforms into window slots and
 * material properties. Failed results are kept too, so a broken file is not tried again on each
 * draw. apply walks the list listUniforms made, so the two must agree on types and texture units.
 * Building and applying need a current GL context.
 */
#include "app/window/ShaderLibrary.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

#include <fstream>
#include <sstream>

namespace app {
namespace {

constexpr const char* kVersion = "#version 330 core\n";
constexpr const char* kFallbackVertex = "Unlit/Color.vert";
constexpr const char* kFallbackFragment = "Internal/Fallback.frag";
constexpr const char* kBlitVertex = "Hidden/Blit.vert";
constexpr const char* kCopyFragment = "Internal/Copy.frag";

bool readFile(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the closing null in the length and reports 0 when there is no log, so the buffer
    // has at least one character. A log of "bad" and a newline has length 5 and leaves the loop
    // below as "bad".
    std::string log(std::size_t(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

bool isSampler(GLenum type) {
    return type == GL_SAMPLER_2D;
}

} // namespace

const GlProgram::Property* GlProgram::find(const std::string& name) const {
    for (const Property& p : properties) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

ShaderLibrary::ShaderLibrary(std::filesystem::path folder) : m_folder(std::move(folder)) {
    // A missing prelude does not stop construction: m_prelude stays empty. The path comes from
    // m_folder because folder has been moved from by now.
    if (!readFile(m_folder / "Internal/Common.glsl", m_prelude))
        engine::Log::error(fmt::format("The shared shader declarations are missing ({})",
                                       (m_folder / "Internal/Common.glsl").string()));
}

// Replaces each line #include "file" with that file from the folder, so that shaders can share code.
bool ShaderLibrary::expand(const std::string& label, const std::string& file, std::string& out,
                           int depth) const {
    std::string source;
    try {
        // The depth test comes first and ends include cycles: a file that includes itself is read
        // at depths 0 to 4 and refused at 5.
        if (depth > 4 || !readFile(engine::fileBelow(m_folder, file, ""), source)) {
            engine::Log::error(
                fmt::format("Shader '{}': cannot read '{}'", label, (m_folder / file).string()));
            return false;
        }
    } catch (const engine::LoadError& e) {
        engine::Log::error(fmt::format("Shader '{}': {}", label, e.what()));
        return false;
    }
    std::istringstream lines(source);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::size_t open = line.find('"');
        // Only a directive in the first column with two quotes counts; other lines pass through
        // unchanged. In #include "a.glsl" the quotes are at 9 and 16, so 6 characters are cut out.
        // The name is looked up from the folder, not from the including file's place.
        if (line.starts_with("#include") && open != std::string::npos && line.rfind('"') > open) {
            if (!expand(label, line.substr(open + 1, line.rfind('"') - open - 1), out, depth + 1))
                return false;
            out += fmt::format("#line {}\n", number + 1);
        } else {
            out += line + "\n";
        }
    }
    return true;
}

GlObject ShaderLibrary::compile(const std::string& label, const std::string& file, GLenum stage,
                                const std::string& defines) {
    std::string source;
    if (!expand(label, file, source, 0)) return {};
    // The prelude comes first; #line keeps the driver's line numbers those of the file.
    std::string text = kVersion + std::string(stage == GL_VERTEX_SHADER ? "#define VERTEX_STAGE\n" : "") +
                       defines + m_prelude + "\n#line 1\n" + source;
    const char* pointer = text.c_str();
    GlObject shader(GlKind::Shader, glCreateShader(stage));
    glShaderSource(shader.id(), 1, &pointer, nullptr);
    glCompileShader(shader.id());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        engine::Log::error(
            fmt::format("Shader '{}': '{}' does not compile: {}", label, file, infoLog(shader.id(), false)));
        return {};
    }
    return shader;
}

std::unique_ptr<GlProgram> ShaderLibrary::build(const std::string& label, const std::string& vertex,
                                                const std::string& fragment,
                                                const engine::Shader* description,
                                                const std::string& defines) {
    // Both stages are compiled before either is tested, so one attempt logs the errors of both.
    GlObject vs = compile(label, vertex, GL_VERTEX_SHADER, defines);
    GlObject fs = compile(label, fragment, GL_FRAGMENT_SHADER, defines);
    if (!vs || !fs) return nullptr;
    auto program = std::make_unique<GlProgram>();
    program->program = GlObject(GlKind::Program, glCreateProgram());
    GLuint id = program->program.id();
    glAttachShader(id, vs.id());
    glAttachShader(id, fs.id());
    glLinkProgram(id);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        engine::Log::error(fmt::format("Shader '{}': '{}' and '{}' do not link: {}", label, vertex, fragment,
                                       infoLog(id, true)));
        return nullptr;
    }
    // The linked program keeps its executable without the shaders; one still attached would
    // outlive its own deletion.
    glDetachShader(id, vs.id());
    glDetachShader(id, fs.id());
    // Core GLSL 3.30 cannot give a block its binding in the source, so it is set here. A program
    // that does not use the Frame block has no index for it and is left alone.
    if (GLuint block = glGetUniformBlockIndex(id, "Frame"); block != GL_INVALID_INDEX)
        glUniformBlockBinding(id, block, kFrameBlockBinding);
    listUniforms(*program, description);
    return program;
}

void ShaderLibrary::listUniforms(GlProgram& program, const engine::Shader* description) const {
    GLuint id = program.program.id();
    // glUniform1i below acts on the program in use, and this one stays in use after the return.
    glUseProgram(id);
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    int units = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, GLuint(i), sizeof name, nullptr, &size, &type, name);
        GLint location = glGetUniformLocation(id, name);
        if (location < 0) continue; // inside the Frame block
        std::string uniform = name;
        if (uniform == "u_LightCount") {
            program.lightCount = location;
        } else if (uniform == "u_Lights[0]") {
            program.lightIndices = location;
        } else if (uniform == "_MainTex_TexelSize") {
            program.texelSize = location;
        } else if (uniform.starts_with("u_")) {
            // Left out of the list so that apply does not overwrite the window's values with a
            // material's or with zeros.
            continue;
        } else {
            GlProgram::Property property{uniform, type, location};
            if (isSampler(type)) {
                // Units run from 0 without gaps, in the order the driver lists the samplers. The
                // program remembers them, so apply only has to bind textures.
                property.unit = units++;
                glUniform1i(location, property.unit);
                // The depth texture is a property as well, so apply binds the material's texture
                // or the fill to its unit. One bound before apply would be replaced.
                if (uniform == "_CameraDepthTexture") program.depthUnit = property.unit;
                if (const engine::ShaderProperty* described =
                        description ? description->findProperty(uniform) : nullptr)
                    property.fill = described->textureFill;
            }
            program.properties.push_back(std::move(property));
        }
    }
}

const GlProgram& ShaderLibrary::program(const std::shared_ptr<const engine::Shader>& shader, int pass,
                                        ProgramUse use) {
    if (!shader) return fallback(use);
    const bool lit = use == ProgramUse::StaticMesh;
    // Mesh and Blit share the programs in m_shaders and differ only in their fallback. A pass that
    // fails stays in the list as null so that later ones keep their index: if pass 0 fails, pass 1
    // still gives its own program.
    Passes& passes = (lit ? m_staticShaders : m_shaders).get(shader, [&](const engine::Shader& s) {
        Passes built;
        for (const engine::ShaderPass& p : s.passes())
            built.push_back(
                build(s.name(), p.vertex, p.fragment, &s, lit ? "#define STATIC_LIGHTING\n" : ""));
        if (built.empty()) engine::Log::error(fmt::format("Shader '{}' has no passes", s.name()));
        return built;
    });
    if (pass < 0 || std::size_t(pass) >= passes.size() || !passes[std::size_t(pass)]) return fallback(use);
    return *passes[std::size_t(pass)];
}

const GlProgram& ShaderLibrary::internal(const std::string& vertex, const std::string& fragment) {
    std::string key = vertex + "|" + fragment;
    auto it = m_internal.find(key);
    // The lookup comes first because emplace's arguments are evaluated, and the program built,
    // even when the key is there. A null result is stored too, so a failed pair is not built again
    // and gives m_none, which tests false.
    if (it == m_internal.end())
        it = m_internal.emplace(key, build("window " + fragment, vertex, fragment, nullptr)).first;
    return it->second ? *it->second : m_none;
}

const GlProgram& ShaderLibrary::fallback(ProgramUse use) {
    std::unique_ptr<GlProgram>& slot = use == ProgramUse::Blit ? m_blitFallback : m_meshFallback;
    if (slot) return *slot;
    slot = use == ProgramUse::Blit ? build("fallback", kBlitVertex, kCopyFragment, nullptr)
                                   : build("fallback", kFallbackVertex, kFallbackFragment, nullptr);
    if (!slot) slot = std::make_unique<GlProgram>(); // tried once: without it such draws are skipped
    // A material without a colour draws white.
    for (GlProgram::Property& p : slot->properties) {
        if (p.name == "_Color") p.absent = engine::Vector4(1.0f);
    }
    return *slot;
}

void ShaderLibrary::apply(const GlProgram& program, const engine::Material* material,
                          GpuTextures& textures) const {
    // Properties the material lacks are set too, since a uniform keeps its value and would
    // otherwise show the last material's.
    for (const GlProgram::Property& p : program.properties) {
        bool has = material && material->hasProperty(p.name);
        switch (p.type) {
        case GL_FLOAT:
            glUniform1f(p.location, has ? material->getFloat(p.name) : 0.0f);
            break;
        case GL_INT:
        case GL_BOOL:
            // The fraction is cut off: 2.7 becomes 2, and 0.5 becomes 0, which a bool reads as
            // false.
            glUniform1i(p.location, has ? int(material->getFloat(p.name)) : 0);
            break;
        case GL_FLOAT_VEC2:
        case GL_FLOAT_VEC3:
        case GL_FLOAT_VEC4: {
            engine::Vector4 v = has ? material->getVector(p.name) : p.absent;
            if (p.type == GL_FLOAT_VEC2) glUniform2f(p.location, v.x, v.y);
            if (p.type == GL_FLOAT_VEC3) glUniform3f(p.location, v.x, v.y, v.z);
            if (p.type == GL_FLOAT_VEC4) glUniform4f(p.location, v.x, v.y, v.z, v.w);
            break;
        }
        case GL_SAMPLER_2D: {
            std::shared_ptr<engine::Texture> texture = has ? material->getTexture(p.name) : nullptr;
            glActiveTexture(GLenum(GL_TEXTURE0 + p.unit));
            glBindTexture(GL_TEXTURE_2D, texture ? textures.get(texture) : textures.fill(p.fill));
            break;
        }
        default:
            break;
        }
    }
    // Later code that binds a texture without choosing a unit then gets unit 0.
    glActiveTexture(GL_TEXTURE0);
}

} // namespace app
