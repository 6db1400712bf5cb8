#pragma once
// Tags, the 32 layers and the layer collision matrix, from data/ProjectSettings.json.
#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class ProjectSettings {
public:
    ProjectSettings(); // the built-in tags and layers only, which every project may name
    // Reads the file; a damaged file is an error naming it, and the built-ins stay.
    void load(const std::filesystem::path& file);

    bool hasTag(const std::string& tag) const;
    const std::vector<std::string>& tags() const { return m_tags; }
    // -1 for a name that is not a layer.
    int nameToLayer(const std::string& name) const;
    const std::string& layerToName(int layer) const;
    std::uint32_t mask(std::initializer_list<const char*> names) const;
    std::uint32_t mask(const std::vector<std::string>& names) const;
    bool layersCollide(int a, int b) const;
    // Every layer's row of the collision matrix as a mask.
    std::uint32_t collisionMask(int layer) const { return m_collides[std::size_t(layer & 31)]; }

private:
    std::vector<std::string> m_tags;
    std::array<std::string, 32> m_layers;
    std::array<std::uint32_t, 32> m_collides;
};

// Masks from layer names, through the current runtime's settings.
struct LayerMask {
    static int nameToLayer(const std::string& name);
    static std::string layerToName(int layer);
    static std::uint32_t getMask(std::initializer_list<const char*> names);
    // Whether the mask holds the layer (0-31; higher layers wrap).
    static constexpr bool contains(std::uint32_t mask, int layer) { return (mask >> (layer & 31)) & 1u; }
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast", the default of the physics queries.
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
};

} // namespace engine
