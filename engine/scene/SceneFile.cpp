#include "engine/scene/SceneFile.h"

#include "engine/scene/JsonFile.h"

#include <set>
#include <vector>

namespace engine {

namespace {

// Follows the strings of the documents read so far, reading each string that names a JSON
// resource file once.
class ReadAhead {
public:
    ReadAhead(std::filesystem::path root, std::map<std::string, ResourceCache::ReadAhead>& files)
        : m_root(std::move(root)), m_files(files) {
        std::error_code error;
        m_realRoot = std::filesystem::weakly_canonical(m_root, error);
        if (error) m_realRoot.clear();
    }

    void follow(const Json& document) {
        collect(document);
        while (!m_queue.empty()) {
            std::string path = std::move(m_queue.back());
            m_queue.pop_back();
            if (const Json* read = tryRead(path)) collect(*read);
        }
    }

private:
    void collect(const Json& value) {
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            if (!text.empty() && m_seen.insert(text).second) m_queue.push_back(text);
        } else if (value.is_structured()) {
            for (const Json& item : value)
                collect(item);
        }
    }

    const Json* tryRead(const std::string& path) {
        try {
            std::filesystem::path file = fileInside(m_root, m_realRoot, path, ".json");
            if (!fileExists(file)) return nullptr;
            Json document = readJsonFile(file);
            return &m_files.emplace(path, ResourceCache::ReadAhead{file, std::move(document)})
                        .first->second.document;
        } catch (const std::exception&) {
            return nullptr; // the load that asks for it reads it again and says why
        }
    }

    std::filesystem::path m_root;
    std::filesystem::path m_realRoot;
    std::map<std::string, ResourceCache::ReadAhead>& m_files;
    std::set<std::string> m_seen;
    std::vector<std::string> m_queue;
};

} // namespace

SceneFile::SceneFile(std::filesystem::path file)
    : m_reading(std::async(std::launch::deferred, [file = std::move(file)] {
          return Contents{readJsonFile(file), {}};
      })) {}

SceneFile::SceneFile(std::filesystem::path file, std::filesystem::path resourceRoot)
    : m_reading(std::async(std::launch::async, [file = std::move(file), root = std::move(resourceRoot)] {
          Contents contents{readJsonFile(file), {}};
          ReadAhead(root, contents.resources).follow(contents.scene);
          return contents;
      })) {}

SceneFile::Contents& SceneFile::take() {
    m_contents = m_reading.get();
    return m_contents;
}

} // namespace engine
