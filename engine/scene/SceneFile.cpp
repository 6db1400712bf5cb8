#include "engine/scene/SceneFile.h"

#include "engine/scene/JsonFile.h"

#include <set>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// The kinds of file a resource path names (templates and data assets, images, sounds, meshes).
constexpr const char* kExtensions[] = {".json", ".png", ".wav", ".obj"};

// Follows the strings of the documents read so far: each string that names a resource file
// not loaded yet has its files found once, and its JSON file read and followed in turn.
class ReadAhead {
public:
    ReadAhead(std::filesystem::path root, const ResourceCache::LoadedPaths& loaded,
              ResourceCache::ReadAhead& found)
        : m_root(std::move(root)), m_loaded(loaded), m_found(found) {
        std::error_code error;
        m_realRoot = std::filesystem::weakly_canonical(m_root, error);
        if (error) m_realRoot.clear();
    }

    void follow(const Json& document) {
        collect(document);
        while (!m_queue.empty()) {
            std::string path = std::move(m_queue.back());
            m_queue.pop_back();
            if (const Json* read = find(path)) collect(*read);
        }
    }

    // Loads each path found as every kind the engine reads ahead that fits its files, in a
    // cache of this thread's own, and hands the files, the documents left and the assets on.
    void prepare() {
        std::vector<std::pair<const std::string*, ResourceCache::ReadAheadKind>> loads;
        for (const ResourceCache::ReadAheadKind& kind : ResourceCache::readAheadKinds()) {
            for (const std::string& path : m_paths)
                if (fits(path, kind)) loads.emplace_back(&path, kind);
        }
        if (loads.empty()) return;
        ResourceCache cache(m_root);
        cache.setReadAhead(std::move(m_found));
        for (const auto& [path, kind] : loads)
            cache.loadAhead(kind, *path);
        m_found = cache.release();
    }

private:
    bool fits(const std::string& path, const ResourceCache::ReadAheadKind& kind) const {
        auto file = m_found.files.find(std::pair<std::string_view, std::string_view>(path, kind.extension));
        if (file == m_found.files.end() || !fileExists(file->second)) return false;
        if (kind.key.empty()) return true;
        auto document = m_found.documents.find(path);
        return document != m_found.documents.end() && document->second.is_object() &&
               document->second.contains(kind.key);
    }

    void collect(const Json& value) {
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            // Resources live in folders, so a string without a slash is a name: a root file it
            // might name is left for the build to find.
            if (text.find('/') != std::string::npos && !m_loaded.contains(text) && m_seen.insert(text).second)
                m_queue.push_back(text);
        } else if (value.is_structured()) {
            for (const Json& item : value)
                collect(item);
        }
    }

    // The path's JSON document, if it names one that reads.
    const Json* find(const std::string& path) {
        try {
            fileBelow(m_root, path, ""); // a path that leaves the root is not looked at
            // A cheap look first: most strings are names, not resource paths.
            bool any = false;
            for (const char* extension : kExtensions)
                any = any || fileExists(m_root / (path + extension));
            if (!any) return nullptr;
            m_paths.push_back(path);
            for (const char* extension : kExtensions)
                m_found.files.emplace(std::pair(path, std::string(extension)),
                                      fileInside(m_root, m_realRoot, path, extension));
            std::filesystem::path json = m_found.files.at({path, ".json"});
            if (!fileExists(json)) return nullptr;
            return &m_found.documents.emplace(path, readJsonFile(json)).first->second;
        } catch (const std::exception&) {
            return nullptr; // the load that asks for it finds it again and says why
        }
    }

    std::filesystem::path m_root;
    std::filesystem::path m_realRoot;
    const ResourceCache::LoadedPaths& m_loaded;
    ResourceCache::ReadAhead& m_found;
    std::set<std::string> m_seen;
    std::vector<std::string> m_queue;
    std::vector<std::string> m_paths; // those with a file
};

} // namespace

SceneFile::SceneFile(std::filesystem::path file)
    : m_reading(std::async(std::launch::deferred, [file = std::move(file)] {
          return Contents{readJsonFile(file), {}};
      })) {}

SceneFile::SceneFile(std::filesystem::path file, std::filesystem::path resourceRoot,
                     const ResourceCache::LoadedPaths& loaded, Worker& reader)
    : m_reader(&reader) {
    auto read = std::make_shared<std::packaged_task<Contents()>>(
        [file = std::move(file), root = std::move(resourceRoot), &loaded] {
            Contents contents{readJsonFile(file), {}};
            ReadAhead ahead(root, loaded, contents.resources);
            ahead.follow(contents.scene);
            ahead.prepare();
            return contents;
        });
    m_reading = read->get_future();
    reader.post([read] { (*read)(); });
}

SceneFile::Contents& SceneFile::take() {
    m_contents = m_reading.get();
    return m_contents;
}

void SceneFile::release(std::unique_ptr<SceneFile> file) {
    if (!file || !file->m_reader) return;
    Worker& reader = *file->m_reader;
    reader.post([file = std::shared_ptr<SceneFile>(std::move(file))] {});
}

} // namespace engine
