#pragma once
// Assets loaded by resource path ("Prefabs/AdsManager" is data/Resources/Prefabs/AdsManager.json),
// cached per runtime. A missing or damaged resource is null, with one logged error. A path
// that leaves its root (absolute, through "..", or through a symbolic link that points out)
// is refused: loading it throws a LoadError, which a data file's load turns into its own
// error naming the file, object and field.
#include "engine/core/Codec.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class ResourceCache;

// root / (path + extension), or a LoadError when the path, normalised, leads out of root: it
// is absolute or climbs above root through "..".
std::filesystem::path fileBelow(const std::filesystem::path& root, const std::string& path,
                                const char* extension);
// fileBelow, and a LoadError too when the file lies outside root once every symbolic link on
// the way is followed. realRoot is root with its links followed (weakly_canonical), or empty
// when it cannot be resolved.
std::filesystem::path fileInside(const std::filesystem::path& root, const std::filesystem::path& realRoot,
                                 const std::string& path, const char* extension);

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& path() const { return m_path; }

private:
    friend class ResourceCache;
    std::string m_path;
};

// A record of fields kept among the resources as JSON, read through its reflect.
class DataAsset : public Asset {};

// An object template: one object tree, created by instantiate.
class Prefab : public Asset {
public:
    const Json& root() const { return m_root; }
    static std::shared_ptr<Prefab> loadAsset(ResourceCache& cache, const std::string& path);
    // Throws a LoadError naming the file and what is wrong with it.
    static std::shared_ptr<Prefab> read(const ResourceCache& cache, const std::string& path);

private:
    Json m_root;
};

// Hashes and compares keys of a path and an extension or type against views of them, so a
// lookup copies no path.
struct PathKey {
    template <class T>
    using Viewed = std::conditional_t<std::is_convertible_v<const T&, std::string_view>, std::string_view, T>;
    template <class F, class S>
    static std::pair<std::string_view, Viewed<S>> view(const std::pair<F, S>& key) {
        return {key.first, key.second};
    }
    struct Hash {
        using is_transparent = void;
        template <class F, class S> std::size_t operator()(const std::pair<F, S>& key) const {
            return std::hash<std::string_view>()(key.first) * 31 + std::hash<Viewed<S>>()(key.second);
        }
    };
    struct Equal {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return view(a) == view(b);
        }
    };
    template <class K, class V> using Map = std::unordered_map<K, V, Hash, Equal>;
};

class ResourceCache {
public:
    explicit ResourceCache(std::filesystem::path root) : m_root(std::move(root)) {}

    template <class T> std::shared_ptr<T> load(const std::string& path) {
        if (m_asked) m_asked->emplace_back(path, typeid(T));
        auto found = m_cache.find(std::pair<std::string_view, std::type_index>(path, typeid(T)));
        if (found != m_cache.end()) return std::static_pointer_cast<T>(found->second);
        Key key(path, typeid(T));
        std::shared_ptr<T> asset;
        if (std::shared_ptr<Asset> ready = takeReady(key)) {
            asset = std::static_pointer_cast<T>(std::move(ready));
        } else if constexpr (std::is_base_of_v<DataAsset, T>) {
            asset = loadData<T>(path);
        } else {
            asset = T::loadAsset(*this, path);
        }
        if (asset) static_cast<Asset&>(*asset).m_path = path;
        keep(std::move(key), asset); // a failure is remembered too: one error per resource
        return asset;
    }

    // What load<T>(path) gave, or null when it has not been asked for (or failed).
    template <class T> std::shared_ptr<T> loaded(const std::string& path) const {
        auto found = m_cache.find(std::pair<std::string_view, std::type_index>(path, typeid(T)));
        return found == m_cache.end() ? nullptr : std::static_pointer_cast<T>(found->second);
    }

    // Like load<Prefab>, but a template that cannot be read throws its LoadError, so the
    // loader that asked reports it once, as its own error; a failure is not remembered.
    std::shared_ptr<Prefab> loadTemplate(const std::string& path);

    // How many resources have been loaded, and forgetting those loaded since that count: a
    // refused scene drops the errors its loads logged, so they must be read (and said) again.
    std::size_t loadedCount() const { return m_loaded.size(); }
    // The resource paths loaded at some time, as whatever type (a forgotten one stays): a hint
    // for a scene's worker, which reads it while the main thread loads.
    class LoadedPaths {
    public:
        void add(const std::string& path) {
            std::lock_guard lock(m_mutex);
            m_paths.insert(path);
        }
        bool contains(const std::string& path) const {
            std::lock_guard lock(m_mutex);
            return m_paths.contains(path);
        }

    private:
        mutable std::mutex m_mutex;
        std::set<std::string> m_paths;
    };
    const LoadedPaths& loadedPaths() const { return m_loadedPaths; }
    void forgetSince(std::size_t count) { forgetLoaded(count, m_loaded.size()); }
    // Forgets those loaded from one count to another: a load spread over frames forgets
    // its own runs' loads (the last run first), not those other loads made between them.
    void forgetLoaded(std::size_t from, std::size_t to) {
        to = std::min(to, m_loaded.size());
        if (from >= to) return;
        for (std::size_t i = from; i < to; ++i)
            m_cache.erase(m_loaded[i]);
        m_loaded.erase(m_loaded.begin() + std::ptrdiff_t(from), m_loaded.begin() + std::ptrdiff_t(to));
    }

    // Drops what was loaded from a resource path, so the next load reads its file again. Not
    // to be called within a load that may still call forgetSince.
    void forget(const std::string& path) {
        std::erase_if(m_cache, [&](const auto& entry) { return entry.first.first == path; });
        std::erase_if(m_loaded, [&](const auto& key) { return key.first == path; });
    }

    // Loads within a data file's load: a refused path fails that load, naming its file, object
    // and field.
    template <class T> std::shared_ptr<T> loadFor(const std::string& path, const LoadContext& context) {
        try {
            return load<T>(path);
        } catch (const LoadError& e) {
            context.fail(e.what());
        }
    }

    const std::filesystem::path& root() const { return m_root; }
    // The file of a resource path with the given extension (fileInside the root).
    const std::filesystem::path& file(const std::string& path, const char* extension) const;
    // Parses a JSON resource file; a missing or malformed file logs one error and gives null.
    std::optional<Json> readJson(const std::string& path) const;
    // Parses a JSON resource file; throws the LoadError of a missing or malformed file.
    Json parseJson(const std::string& path) const;

    // Resource files found and read off the main thread ahead of the load that uses them.
    // By resource path and extension, each file as file() finds it.
    using Files = PathKey::Map<std::pair<std::string, std::string>, std::filesystem::path>;
    // By resource path and type.
    using Key = std::pair<std::string, std::type_index>;
    using Assets = PathKey::Map<Key, std::shared_ptr<Asset>>;
    struct ReadyAsset {
        std::shared_ptr<Asset> asset;
        // The assets its load asked for (a controller's clips, a material's shader), as it
        // holds them: taken with it, unless the build has one of them loaded otherwise.
        std::vector<std::pair<Key, std::shared_ptr<Asset>>> holds;
    };
    struct ReadAhead {
        Files files;
        // By resource path, the JSON files among them, parsed.
        std::map<std::string, Json> documents;
        // Assets loaded on the worker, ready for load<T> to take.
        PathKey::Map<Key, ReadyAsset> assets;
    };
    // What a scene's worker read, for the build of that scene: file() keeps the files found,
    // and the JSON reads above and load<T> take each document and asset from here once. They
    // replace those read before; the build clears them when it ends, so a later load reads the
    // files again.
    void setReadAhead(ReadAhead ahead) {
        m_files.merge(ahead.files);
        m_readAhead = std::move(ahead.documents);
        m_ready = std::move(ahead.assets);
    }

    // An asset kind the scene's worker loads ahead, in a cache of its own, so the build takes
    // it decoded: every resource path it finds with a file of that extension (and, for JSON,
    // that key at the file's top) is loaded as a T. Only a kind whose load reads its own file
    // and nothing else of the runtime may be named; one whose load logs anything is left to
    // the build, which says it again.
    template <class T> static void readAheadAs(const char* extension, const char* key = nullptr) {
        addReadAheadKind({extension, key ? key : "",
                          [](ResourceCache& cache, const std::string& path) { cache.load<T>(path); }});
    }
    struct ReadAheadKind {
        std::string extension;
        std::string key; // empty: any file of the extension
        void (*load)(ResourceCache& cache, const std::string& path);
        bool operator==(const ReadAheadKind&) const = default;
    };
    static std::vector<ReadAheadKind> readAheadKinds();
    // A worker's cache loads the path as the kind, and keeps it only if the load logged nothing;
    // release() then hands the files it found, the documents it left and what it loaded to
    // the build.
    void loadAhead(const ReadAheadKind& kind, const std::string& path);
    ReadAhead release();

private:
    template <class T> std::shared_ptr<T> loadData(const std::string& path) {
        std::optional<Json> json = readJson(path);
        if (!json) return nullptr;
        auto asset = std::make_shared<T>();
        LoadContext context(file(path, ".json").string());
        try {
            readFields(asset.get(), TypeRegistry::of<T>(), *json, context);
        } catch (const LoadError& e) {
            reportError(e.what());
            return nullptr;
        }
        return asset;
    }
    static void reportError(const std::string& message);
    static void addReadAheadKind(ReadAheadKind kind);
    // The asset the worker loaded for the key, with what it holds, or null.
    std::shared_ptr<Asset> takeReady(const Key& key);
    void keep(Key key, std::shared_ptr<Asset> asset);

    std::filesystem::path m_root;
    Assets m_cache;
    std::vector<Key> m_loaded; // in the order they were loaded
    // Files found inside the root, by path and extension: a scene asks for each template's
    // file at every instance, and following the links costs a look at every folder on the way.
    mutable Files m_files;
    mutable std::optional<std::filesystem::path> m_realRoot; // resolved at the first file asked for
    mutable std::map<std::string, Json> m_readAhead;
    PathKey::Map<Key, ReadyAsset> m_ready;
    // A worker's: what each asset loaded as its kind asked for, and the list a load in
    // progress fills.
    PathKey::Map<Key, std::vector<Key>> m_holds;
    std::vector<Key>* m_asked = nullptr;
    LoadedPaths m_loadedPaths;
};

// The current runtime's resources; a refused path is logged and reads as null.
struct Resources {
    template <class T> static std::shared_ptr<T> load(const std::string& path) {
        try {
            return Runtime::current().resources().load<T>(path);
        } catch (const LoadError& e) {
            reportError(e.what());
            return nullptr;
        }
    }
    static void reportError(const std::string& message);
};

} // namespace engine
