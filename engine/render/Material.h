#pragma once
// A shader and the values of its properties, by name. The values belong to the material:
// they survive a shader swap, and a new shader only adds defaults for the properties the
// material does not have yet. Colours and vectors share one set of names, so a colour set by
// name reads back as a vector and the other way round.
//
// A material resource is data/Resources/<path>.json:
//   {"shader": "Standard", "properties": {"_Color": [1, 0, 0, 1], "_Glossiness": 0.5,
//                                         "_MainTex": "Textures/Madera"}}
// where a number is a float, a list of 3 or 4 numbers a colour or vector, a string a texture
// path and null no texture. Its name is the file's name.
#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Material : public Asset {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy with the same shader, name and values, which then change apart from the original's.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    std::string name;

    const std::shared_ptr<Shader>& shader() const { return m_shader; }
    void setShader(std::shared_ptr<Shader> shader);

    // Unset properties read as 0, a zero colour or vector, and no texture.
    bool hasProperty(const std::string& property) const;
    float getFloat(const std::string& property) const;
    void setFloat(const std::string& property, float value);
    Color getColor(const std::string& property) const;
    void setColor(const std::string& property, const Color& value);
    Vector4 getVector(const std::string& property) const;
    void setVector(const std::string& property, const Vector4& value);
    std::shared_ptr<Texture> getTexture(const std::string& property) const;
    void setTexture(const std::string& property, std::shared_ptr<Texture> texture);

    // "_Color" and "_MainTex".
    Color color() const { return getColor("_Color"); }
    void setColor(const Color& value) { setColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> texture) { setTexture("_MainTex", std::move(texture)); }

    const std::map<std::string, float>& floats() const { return m_floats; }
    const std::map<std::string, Vector4>& vectors() const { return m_vectors; }
    const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return m_textures; }

    static std::shared_ptr<Material> loadAsset(ResourceCache& cache, const std::string& path);

private:
    void addDefaults(const Shader& shader);

    std::shared_ptr<Shader> m_shader;
    std::map<std::string, float> m_floats;
    std::map<std::string, Vector4> m_vectors;
    std::map<std::string, std::shared_ptr<Texture>> m_textures;
};

} // namespace engine
