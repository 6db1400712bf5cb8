#include "engine/scene/Resources.h"

#include "engine/core/Log.h"
#include "engine/scene/JsonFile.h"

namespace engine {

std::filesystem::path ResourceCache::file(const std::string& path, const char* extension) const {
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

std::shared_ptr<Prefab> ResourceCache::loadTemplate(const std::string& path) {
    auto key = std::make_pair(std::type_index(typeid(Prefab)), path);
    if (auto it = m_cache.find(key); it != m_cache.end() && it->second)
        return std::static_pointer_cast<Prefab>(it->second);
    std::shared_ptr<Prefab> prefab = Prefab::read(*this, path);
    prefab->m_path = path;
    m_cache[key] = prefab;
    m_loaded.push_back(key);
    return prefab;
}

std::shared_ptr<Prefab> Prefab::loadAsset(ResourceCache& cache, const std::string& path) {
    try {
        return read(cache, path);
    } catch (const LoadError& e) {
        Log::error(e.what());
        return nullptr;
    }
}

std::shared_ptr<Prefab> Prefab::read(const ResourceCache& cache, const std::string& path) {
    std::filesystem::path f = cache.file(path, ".json");
    if (!fileExists(f)) throw LoadError(fmt::format("The resource '{}' could not be found ({})", path, f.string()));
    Json json = readJsonFile(f);
    if (!json.is_object()) throw LoadError(fmt::format("{}: a template holds one object", f.string()));
    auto prefab = std::make_shared<Prefab>();
    prefab->m_root = std::move(json);
    return prefab;
}

} // namespace engine
