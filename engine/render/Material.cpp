/*
 * Keeps a material's values in three maps keyed by property name: numbers, four-component vectors
 * and textures. Setting a shader fills in the names its matching map lacks, while reads leave the
 * maps as they are. Loading goes through the same constructor and setters as code does, so the
 * shader's defaults are in place before the JSON values replace them. Load errors raised while
 * parsing end in one handler, which logs them and returns null.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Uses find, not operator[], so reading an unset property adds no entry and hasProperty stays
// false for it.
template <class V> V valueOr(const std::map<std::string, V>& values, const std::string& property) {
    auto it = values.find(property);
    return it == values.end() ? V{} : it->second;
}

Vector4 toVector(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

} // namespace

Material::Material(std::shared_ptr<Shader> shader) {
    setShader(std::move(shader));
}

// The base is not copied: a copy is not the resource it was made from.
Material::Material(const Material& other)
    : Asset(), name(other.name), m_shader(other.m_shader), m_floats(other.m_floats),
      m_vectors(other.m_vectors), m_textures(other.m_textures) {}

void Material::setShader(std::shared_ptr<Shader> shader) {
    m_shader = std::move(shader);
    // A null shader is accepted: the values stay and no defaults are added.
    if (m_shader) addDefaults(*m_shader);
}

void Material::addDefaults(const Shader& shader) {
    // try_emplace leaves an existing entry alone: a float set to 0.5 stays 0.5 when the new
    // shader's default is 0.2.
    for (const ShaderProperty& p : shader.properties()) {
        switch (p.type) {
        case ShaderPropertyType::Float:
            m_floats.try_emplace(p.name, p.floatValue);
            break;
        case ShaderPropertyType::Color:
        case ShaderPropertyType::Vector:
            m_vectors.try_emplace(p.name, p.vectorValue);
            break;
        case ShaderPropertyType::Texture:
            // The null entry makes hasProperty true for a declared texture that nobody has set.
            m_textures.try_emplace(p.name, nullptr);
            break;
        }
    }
}

bool Material::hasProperty(const std::string& property) const {
    return m_floats.contains(property) || m_vectors.contains(property) || m_textures.contains(property);
}

float Material::getFloat(const std::string& property) const {
    return valueOr(m_floats, property);
}
void Material::setFloat(const std::string& property, float value) {
    m_floats[property] = value;
}

Color Material::getColor(const std::string& property) const {
    // Components map in order, x to red through w to alpha, with no colour space conversion.
    Vector4 v = getVector(property);
    return {v.x, v.y, v.z, v.w};
}
void Material::setColor(const std::string& property, const Color& value) {
    m_vectors[property] = toVector(value);
}

Vector4 Material::getVector(const std::string& property) const {
    return valueOr(m_vectors, property);
}
void Material::setVector(const std::string& property, const Vector4& value) {
    m_vectors[property] = value;
}

std::shared_ptr<Texture> Material::getTexture(const std::string& property) const {
    return valueOr(m_textures, property);
}
void Material::setTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    m_textures[property] = std::move(texture);
}

std::shared_ptr<Material> Material::loadAsset(ResourceCache& cache, const std::string& path) {
    std::optional<Json> json = cache.readJson(path);
    if (!json) return nullptr;
    LoadContext context(cache.file(path, ".json").string());
    try {
        if (!json->is_object()) context.fail("a material is a JSON object");
        context.field = "shader";
        // A missing key yields a null value, which then fails the string test. The const reference
        // keeps the returned temporary alive.
        const Json& shaderName = json->value("shader", Json());
        if (!shaderName.is_string()) context.fail("expected the name of a shader");
        std::shared_ptr<Shader> shader = cache.loadFor<Shader>(shaderName.get<std::string>(), context);
        if (!shader) context.fail(fmt::format("no shader '{}'", shaderName.get<std::string>()));

        auto material = std::make_shared<Material>(shader);
        // Only the last part of the path is kept: "Props/Wood" gives "Wood".
        material->name = std::filesystem::path(path).filename().string();
        Json properties = json->value("properties", Json::object());
        context.field = "properties";
        if (!properties.is_object()) context.fail("expected an object of values by property name");
        for (const auto& [property, value] : properties.items()) {
            // Updated before each value is read, so the context names the property at hand if
            // reading it fails.
            context.field = "properties." + property;
            // The JSON type alone picks the map; the type the shader declares is not consulted.
            if (value.is_number()) {
                material->setFloat(property, value.get<float>());
            } else if (value.is_array() && value.size() == 3) {
                Color c;
                Codec<Color>::read(value, c, context);
                // Lists of three pass through Color and other lengths through Vector4, but both
                // end up in m_vectors.
                material->setColor(property, c);
            } else if (value.is_array()) {
                Vector4 v;
                Codec<Vector4>::read(value, v, context);
                material->setVector(property, v);
            } else if (value.is_string() || value.is_null()) {
                // An explicit null is stored too, replacing any texture set for that name.
                material->setTexture(
                    property,
                    value.is_null() ? nullptr : cache.loadFor<Texture>(value.get<std::string>(), context));
            } else {
                context.fail("expected a number, a colour, a vector, a texture path or null");
            }
        }
        return material;
    } catch (const LoadError& e) {
        Log::error(e.what());
        return nullptr;
    }
}

} // namespace engine
