/*
 * Loads shader descriptions from JSON and answers lookups in them. find goes through the resource
 * cache, and loadAsset reads the file, checks its name, and collects the properties through
 * readProperty and then the passes. Failed checks throw a LoadError, which loadAsset catches, logs
 * and turns into null, so callers get a complete shader or none.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/JsonFile.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

ShaderProperty readProperty(const std::string& name, const Json& node, LoadContext& context) {
    static const std::map<std::string, ShaderPropertyType> kTypes{{"float", ShaderPropertyType::Float},
                                                                  {"color", ShaderPropertyType::Color},
                                                                  {"vector", ShaderPropertyType::Vector},
                                                                  {"texture", ShaderPropertyType::Texture}};
    context.field = "properties." + name;
    // The type is tested for presence first because indexing a const JSON object with a missing
    // key is undefined.
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string())
        context.fail("expected {\"type\", \"default\"}");
    auto type = kTypes.find(node["type"].get<std::string>());
    if (type == kTypes.end())
        context.fail(fmt::format("unknown property type '{}'", node["type"].get<std::string>()));

    ShaderProperty property{name, type->second};
    // A missing default and an explicit null read alike: both leave the fallback for the type in
    // place. The reference keeps the temporary value alive until the function ends.
    const Json& value = node.contains("default") ? node["default"] : Json();
    switch (property.type) {
    case ShaderPropertyType::Float:
        if (!value.is_null()) Codec<float>::read(value, property.floatValue, context);
        break;
    case ShaderPropertyType::Color:
        // A color without a default is opaque white, whereas a vector stays all zeros and a float
        // 0.
        property.vectorValue = Vector4(1.0f);
        if (!value.is_null()) {
            Color c;
            Codec<Color>::read(value, c, context);
            property.vectorValue = {c.r, c.g, c.b, c.a};
        }
        break;
    case ShaderPropertyType::Vector:
        if (!value.is_null()) Codec<Vector4>::read(value, property.vectorValue, context);
        break;
    case ShaderPropertyType::Texture:
        property.textureFill = "white";
        if (!value.is_null()) Codec<std::string>::read(value, property.textureFill, context);
        break;
    }
    return property;
}

} // namespace

void ShaderPass::reflect(Reflector<ShaderPass>& r) {
    r.field("vertex", &ShaderPass::vertex).field("fragment", &ShaderPass::fragment);
}

const ShaderProperty* Shader::findProperty(const std::string& property) const {
    auto it = std::find_if(m_properties.begin(), m_properties.end(),
                           [&](const ShaderProperty& p) { return p.name == property; });
    // The pointer leads into the shader's own list, so it must not outlive the shader.
    return it == m_properties.end() ? nullptr : &*it;
}

std::shared_ptr<Shader> Shader::find(const std::string& name) {
    return Resources::load<Shader>(name);
}

std::shared_ptr<Shader> Shader::loadAsset(ResourceCache& cache, const std::string& name) {
    // Below the shader folder, which may gather shaders from elsewhere through links (the window
    // tests' shares the game's).
    std::filesystem::path file = fileBelow(cache.root().parent_path() / "shaders", name, ".json");
    if (!fileExists(file)) {
        Log::error(fmt::format("Shader '{}' not found ({})", name, file.string()));
        return nullptr;
    }
    LoadContext context(file.string());
    try {
        Json json = readJsonFile(file);
        if (!json.is_object()) context.fail("a shader description is a JSON object");
        auto shader = std::make_shared<Shader>();
        context.field = "name";
        Codec<std::string>::read(json.value("name", Json()), shader->m_name, context);
        // Shaders are looked up by path, so the name inside has to agree: a copy of
        // Hidden/VHS.json saved under another name is refused until its "name" is changed to
        // match.
        if (shader->m_name != name)
            context.fail(fmt::format("the file describes '{}', not '{}'", shader->m_name, name));
        Json properties = json.value("properties", Json::object());
        context.field = "properties";
        if (!properties.is_object()) context.fail("expected an object of properties by name");
        for (const auto& [key, node] : properties.items()) {
            shader->m_properties.push_back(readProperty(key, node, context));
        }
        context.field = "passes";
        // Without "passes" the list is empty and the shader still loads.
        Codec<std::vector<ShaderPass>>::read(json.value("passes", Json::array()), shader->m_passes, context);
        return shader;
    } catch (const LoadError& e) {
        // The message goes to the log and the partly filled shader is dropped. Exceptions of other
        // types pass through to the caller.
        Log::error(e.what());
        return nullptr;
    }
}

} // namespace engine
