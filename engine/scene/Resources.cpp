/*
 * Turns resource paths into files kept inside a root, and those files into parsed JSON and cached
 * assets. A worker's cache fills itself through loadAhead and gives everything up in release; the
 * build's cache then takes each asset through takeReady when load asks for it. m_cache holds the
 * results, and m_loaded keeps the order they came in, so that a refused build can forget its own
 * run of them.
 */
#include "engine/scene/Resources.h"

#include "engine/core/Log.h"
#include "engine/scene/JsonFile.h"

#include <algorithm>

namespace engine {

namespace {

// Compares whole path components, so data/ResourcesOld is not within data/Resources, though its
// text begins the same. A path is within itself.
bool isWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

} // namespace

std::filesystem::path fileBelow(const std::filesystem::path& root, const std::string& path,
                                const char* extension) {
    std::filesystem::path relative = std::filesystem::path(path + extension).lexically_normal();
    // After normalising, any climb that is left stands at the front: "a/../b" becomes "b" and
    // passes, while "a/../../b" becomes "../b" and is refused.
    if (relative.has_root_path() || relative.empty() || *relative.begin() == "..")
        throw LoadError(fmt::format("the resource path '{}' leaves {}", path, root.string()));
    return root / (path + extension);
}

std::filesystem::path fileInside(const std::filesystem::path& root, const std::filesystem::path& realRoot,
                                 const std::string& path, const char* extension) {
    std::filesystem::path file = fileBelow(root, path, extension);
    // A name the file system cannot resolve (too long, a loop of links) is no file: it reads as
    // missing wherever it is opened.
    std::error_code error;
    // The weak form accepts a file that does not exist: it follows links in the part of the path
    // that does and appends the rest.
    std::filesystem::path real = std::filesystem::weakly_canonical(file, error);
    if (!error && !realRoot.empty() && !isWithin(real, realRoot))
        throw LoadError(fmt::format("the resource path '{}' leaves {} through a link", path, root.string()));
    return file;
}

// A refused path throws before it is stored, so it is checked and refused again at each request.
// The reference returned points into the map and survives later insertions.
const std::filesystem::path& ResourceCache::file(const std::string& path, const char* extension) const {
    auto found = m_files.find(std::pair<std::string_view, std::string_view>(path, extension));
    if (found != m_files.end()) return found->second;
    if (!m_realRoot) {
        std::error_code error;
        m_realRoot = std::filesystem::weakly_canonical(m_root, error);
        // An empty path still counts as resolved, so a root that failed once is not tried again.
        if (error) m_realRoot->clear();
    }
    std::filesystem::path inside = fileInside(m_root, *m_realRoot, path, extension);
    return m_files.emplace(std::pair(path, std::string(extension)), std::move(inside)).first->second;
}

std::optional<Json> ResourceCache::readJson(const std::string& path) const {
    try {
        return parseJson(path);
    } catch (const LoadError& e) {
        Log::error(e.what());
        return std::nullopt;
    }
}

Json ResourceCache::parseJson(const std::string& path) const {
    // Asked for first, so a path that leaves the root throws even if a document was read ahead for
    // it.
    const std::filesystem::path& f = file(path, ".json");
    if (auto ahead = m_readAhead.find(path); ahead != m_readAhead.end()) {
        // The document is moved out and its entry erased: a second parse of the same path goes to
        // the disk.
        Json document = std::move(ahead->second);
        m_readAhead.erase(ahead);
        return document;
    }
    if (!fileExists(f))
        throw LoadError(fmt::format("The resource '{}' could not be found ({})", path, f.string()));
    return readJsonFile(f);
}

void ResourceCache::reportError(const std::string& message) {
    Log::error(message);
}

namespace {
struct ReadAheadKinds {
    std::mutex mutex; // the kinds are named at registration and read by the scene's worker
    std::vector<ResourceCache::ReadAheadKind> kinds;
};
// A local static is built at first use, so kinds can be registered from static initialisers in any
// order.
ReadAheadKinds& readAheadKindList() {
    static ReadAheadKinds kinds;
    return kinds;
}
} // namespace

void ResourceCache::addReadAheadKind(ReadAheadKind kind) {
    ReadAheadKinds& list = readAheadKindList();
    std::lock_guard lock(list.mutex);
    // Naming a kind twice keeps one entry; two are equal when extension, key and load function all
    // match.
    if (std::find(list.kinds.begin(), list.kinds.end(), kind) == list.kinds.end())
        list.kinds.push_back(std::move(kind));
}

std::vector<ResourceCache::ReadAheadKind> ResourceCache::readAheadKinds() {
    ReadAheadKinds& list = readAheadKindList();
    std::lock_guard lock(list.mutex);
    // Returns a copy made under the lock, so the caller can walk it while others register.
    return list.kinds;
}

void ResourceCache::loadAhead(const ReadAheadKind& kind, const std::string& path) {
    Log::Hold hold; // what a load logs is the build's to say: it loads the path again
    std::size_t loaded = m_loaded.size();
    std::vector<Key> asked;
    // While this is set, load<T> notes each key it is asked for, cached ones too. A controller
    // with two clips gives {controller, clip, clip}: the first is the path itself, the rest become
    // what it holds.
    m_asked = &asked;
    bool clean = true;
    try {
        kind.load(*this, path);
    } catch (const std::exception&) {
        clean = false;
    }
    m_asked = nullptr;
    // Forgets the nested loads as well as the asset. When nothing new was loaded, the path was
    // already in the cache and no entry is made.
    if (!clean || !hold.empty())
        forgetSince(loaded);
    else if (m_loaded.size() > loaded)
        m_holds.emplace(asked.front(), std::vector<Key>(asked.begin() + 1, asked.end()));
}

ResourceCache::ReadAhead ResourceCache::release() {
    ReadAhead ahead{std::move(m_files), std::move(m_readAhead), {}};
    auto loadedAs = [&](const Key& key) {
        auto found = m_cache.find(key);
        return found == m_cache.end() ? nullptr : found->second;
    };
    // Each asset loaded as its kind, with what it holds; one loaded only within another's load
    // comes with that one alone, and one that holds a failed load is the build's to load.
    for (const auto& [key, held] : m_holds) {
        ReadyAsset ready{loadedAs(key), {}};
        for (const Key& heldKey : held)
            ready.holds.emplace_back(heldKey, loadedAs(heldKey));
        bool whole = ready.asset && std::all_of(ready.holds.begin(), ready.holds.end(),
                                                [](const auto& one) { return one.second != nullptr; });
        if (whole) ahead.assets.emplace(key, std::move(ready));
    }
    // The assets now belong to the result; the counts restart at zero with m_loaded.
    m_cache.clear();
    m_loaded.clear();
    m_holds.clear();
    return ahead;
}

std::shared_ptr<Asset> ResourceCache::takeReady(const Key& key) {
    auto ready = m_ready.find(key);
    if (ready == m_ready.end()) return nullptr;
    ReadyAsset taken = std::move(ready->second);
    // Erased before the check below, so an asset turned down there is not offered again.
    m_ready.erase(ready);
    // What it holds must be what this cache gives for those paths, or the two would differ.
    for (const auto& [held, asset] : taken.holds) {
        auto known = m_cache.find(held);
        // If a material was read ahead with its own copy of a shader this cache has already
        // loaded, null makes load read the material anew, and it gets the known shader.
        if (known != m_cache.end() && known->second != asset) return nullptr;
    }
    for (auto& [held, asset] : taken.holds) {
        if (m_cache.contains(held)) continue;
        // Drops the held asset's own ready entry, as the copy kept here is the one to be shared.
        m_ready.erase(held);
        keep(held, std::move(asset));
    }
    return taken.asset;
}

// A null asset is kept like any other, which is how a failed load is remembered. An entry already
// in the cache is not replaced.
void ResourceCache::keep(Key key, std::shared_ptr<Asset> asset) {
    m_loadedPaths.add(key.first);
    m_loaded.push_back(key);
    m_cache.emplace(std::move(key), std::move(asset));
}

std::shared_ptr<Prefab> ResourceCache::loadTemplate(const std::string& path) {
    auto found = m_cache.find(std::pair<std::string_view, std::type_index>(path, typeid(Prefab)));
    // A null left by a failed load<Prefab> does not count as found: the file is read again so that
    // its error can be thrown.
    if (found != m_cache.end() && found->second) return std::static_pointer_cast<Prefab>(found->second);
    Key key(path, typeid(Prefab));
    std::shared_ptr<Prefab> prefab = Prefab::read(*this, path);
    prefab->m_path = path;
    // Assignment replaces such a null, where the emplace in keep would leave it.
    m_cache[key] = prefab;
    m_loaded.push_back(key);
    m_loadedPaths.add(path);
    return prefab;
}

void Resources::reportError(const std::string& message) {
    Log::error(message);
}

std::shared_ptr<Prefab> Prefab::loadAsset(ResourceCache& cache, const std::string& path) {
    cache.file(path, ".json"); // a path that leaves the resources fails the load that asked for it
    try {
        return read(cache, path);
    } catch (const LoadError& e) {
        Log::error(e.what());
        return nullptr;
    }
}

// Leaves the prefab's path unset: load and loadTemplate fill it in.
std::shared_ptr<Prefab> Prefab::read(const ResourceCache& cache, const std::string& path) {
    Json json = cache.parseJson(path);
    if (!json.is_object())
        throw LoadError(fmt::format("{}: a template holds one object", cache.file(path, ".json").string()));
    auto prefab = std::make_shared<Prefab>();
    prefab->m_root = std::move(json);
    return prefab;
}

} // namespace engine
