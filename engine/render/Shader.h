#pragma once
// Shaders are described in data/shaders/<name>.json ("Hidden/VHS" is data/shaders/Hidden/VHS.json):
//   {"name": "Hidden/VHS",
//    "properties": {"_MainTex": {"type": "texture", "default": "white"},
//                   "_Intensity": {"type": "float", "default": 0.713},
//                   "_ScanLinesColor": {"type": "color", "default": [0, 0, 0, 0]},
//                   "_Tiling": {"type": "vector", "default": [1, 1, 0, 0]}},
//    "passes": [{"vertex": "Hidden/VHS.vert", "fragment": "Hidden/VHS.frag"}]}
// The passes name GLSL ES 3.0 sources relative to data/shaders; the window compiles them.
// A texture default names the plain fill used while no texture is set: "white", "black",
// "grey" or "bump".
#include "engine/core/Math.h"
#include "engine/scene/Resources.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

template <class T> class Reflector;

// Depth and stencil comparisons, numbered Disabled 0 to Always 8: materials keep them as float
// properties, so the numbers are data and never change.
enum class CompareFunction {
    Disabled = 0,
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always
};

enum class ShaderPropertyType { Float, Color, Vector, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    float floatValue = 0.0f;   // Float
    Vector4 vectorValue{0.0f}; // Color (r, g, b, a) and Vector
    std::string textureFill;   // Texture
};

struct ShaderPass {
    std::string vertex;
    std::string fragment;
    static void reflect(Reflector<ShaderPass>& r);
};

class Shader : public Asset {
public:
    const std::string& name() const { return m_name; }
    const std::vector<ShaderProperty>& properties() const { return m_properties; }
    const std::vector<ShaderPass>& passes() const { return m_passes; }
    const ShaderProperty* findProperty(const std::string& property) const;

    // The shader of that name in the current runtime; null, logged once, when there is none.
    static std::shared_ptr<Shader> find(const std::string& name);
    // The resource path of a shader is its name; the file lives in data/shaders, beside Resources.
    static std::shared_ptr<Shader> loadAsset(ResourceCache& cache, const std::string& name);

private:
    std::string m_name;
    std::vector<ShaderProperty> m_properties;
    std::vector<ShaderPass> m_passes;
};

} // namespace engine
