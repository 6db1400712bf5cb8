/*
 * Starts from built-in tags, layers and a full collision matrix, and lays the contents of a JSON
 * file over them. Loading fills a separate object and moves it into place after the whole file has
 * been read, so an error part way leaves the present settings untouched. The LayerMask functions
 * pass their questions to the current runtime's settings, so a runtime must exist when they are
 * called.
 */
#include "engine/core/ProjectSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

ProjectSettings::ProjectSettings()
    : m_tags{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"} {
    m_layers[0] = "Default";
    m_layers[1] = "TransparentFX";
    m_layers[2] = "Ignore Raycast";
    m_layers[4] = "Water";
    m_layers[5] = "UI";
    // With every bit set, all pairs of layers collide until load clears some of them.
    m_collides.fill(0xFFFFFFFFu);
}

void ProjectSettings::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::error(fmt::format("{}: cannot open the project settings", file.string()));
        return;
    }
    try {
        nlohmann::json data = nlohmann::json::parse(in);
        // Starting from a fresh object means that a second load builds on the built-ins, not on
        // the first file.
        ProjectSettings loaded;
        const nlohmann::json tags = data.value("tags", nlohmann::json::array());
        const nlohmann::json layers = data.value("layers", nlohmann::json::object());
        const nlohmann::json ignored = data.value("ignoreCollisions", nlohmann::json::array());
        for (const auto& tag : tags) {
            if (!loaded.hasTag(tag.get<std::string>())) loaded.m_tags.push_back(tag.get<std::string>());
        }
        for (auto& [index, name] : layers.items()) {
            // stoi throws on a key that does not start with a number, and the catch below reports
            // it.
            int layer = std::stoi(index);
            if (layer < 0 || layer > 31) throw std::runtime_error("layer " + index + " is out of 0-31");
            loaded.m_layers[std::size_t(layer)] = name.get<std::string>();
        }
        // Pairs are resolved after the layers are named, so they can refer to layers defined in
        // the same file.
        for (const auto& pair : ignored) {
            int a = loaded.nameToLayer(pair.at(0).get<std::string>());
            int b = loaded.nameToLayer(pair.at(1).get<std::string>());
            if (a < 0 || b < 0) throw std::runtime_error("ignoreCollisions names an unknown layer");
            // Both rows are cleared to keep the matrix symmetric: for layers 4 and 5, row 4 loses
            // bit 5 and row 5 loses bit 4.
            loaded.m_collides[std::size_t(a)] &= ~(1u << b);
            loaded.m_collides[std::size_t(b)] &= ~(1u << a);
        }
        *this = std::move(loaded);
    } catch (const std::exception& e) {
        Log::error(fmt::format("{}: damaged project settings: {}", file.string(), e.what()));
    }
}

bool ProjectSettings::hasTag(const std::string& tag) const {
    return std::find(m_tags.begin(), m_tags.end(), tag) != m_tags.end();
}

int ProjectSettings::nameToLayer(const std::string& name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first unused
    // slot.
    if (name.empty()) return -1;
    auto it = std::find(m_layers.begin(), m_layers.end(), name);
    return it == m_layers.end() ? -1 : int(it - m_layers.begin());
}

const std::string& ProjectSettings::layerToName(int layer) const {
    // The mask keeps the index inside the array; 33 reads layer 1.
    return m_layers[std::size_t(layer & 31)];
}

std::uint32_t ProjectSettings::mask(std::initializer_list<const char*> names) const {
    return mask(std::vector<std::string>(names.begin(), names.end()));
}

std::uint32_t ProjectSettings::mask(const std::vector<std::string>& names) const {
    std::uint32_t result = 0;
    for (const std::string& name : names) {
        int layer = nameToLayer(name);
        // Unknown names add no bit. With the built-in layers, "Water" and "UI" give 0x30.
        if (layer >= 0) result |= 1u << layer;
    }
    return result;
}

bool ProjectSettings::layersCollide(int a, int b) const {
    return (m_collides[std::size_t(a & 31)] >> (b & 31)) & 1u;
}

int LayerMask::nameToLayer(const std::string& name) {
    return Runtime::current().settings().nameToLayer(name);
}
std::string LayerMask::layerToName(int layer) {
    return Runtime::current().settings().layerToName(layer);
}
std::uint32_t LayerMask::getMask(std::initializer_list<const char*> names) {
    return Runtime::current().settings().mask(names);
}

} // namespace engine
