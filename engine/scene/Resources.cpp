/*
 * Maps resource paths to files under the root and reads the JSON ones, turning failures into one
 * logged error and an empty result so that loaders need only test for it.
 */
#include "engine/scene/Resources.h"

#include "engine/core/Log.h"
#include "engine/scene/JsonFile.h"

namespace engine {

std::filesystem::path ResourceCache::file(const std::string& path, const char* extension) const {
    // The extension is appended to the string, not substituted: "A/b.c" with ".json" gives
    // "A/b.c.json".
    return m_root / (path + extension);
}

std::optional<Json> ResourceCache::readJson(const std::string& path) const {
    std::filesystem::path f = file(path, ".json");
    if (!fileExists(f)) {
        Log::error(fmt::format("The resource '{}' could not be found ({})", path, f.string()));
        return std::nullopt;
    }
    try {
        return readJsonFile(f);
    } catch (const LoadError& e) {
        Log::error(e.what());
        return std::nullopt;
    }
}

void ResourceCache::reportError(const std::string& message) {
    Log::error(message);
}

std::shared_ptr<Prefab> Prefab::loadAsset(ResourceCache& cache, const std::string& path) {
    std::optional<Json> json = cache.readJson(path);
    if (!json) return nullptr;
    if (!json->is_object()) {
        Log::error(fmt::format("{}: a template holds one object", cache.file(path, ".json").string()));
        return nullptr;
    }
    auto prefab = std::make_shared<Prefab>();
    // The prefab keeps the parsed document, so further instances are built from it without reading
    // the file again.
    prefab->m_root = std::move(*json);
    return prefab;
}

} // namespace engine
