#pragma once
// A scene's file, read and parsed from the moment the scene is asked for. For a load that
// completes in a later frame the runtime's reader thread reads it, and with it every JSON resource file
// it names (templates, controllers, clips, materials...), and the resources those name, so
// the frame that switches scenes parses none of them. For a load at once the caller reads
// the scene when it takes the file.
#include "engine/core/Codec.h"
#include "engine/platform/Worker.h"
#include "engine/scene/Resources.h"

#include <filesystem>
#include <future>
#include <memory>
#include <string>

namespace engine {

class SceneFile {
public:
    struct Contents {
        Json scene;
        // Every string of the scene, or of a file read ahead, that names a resource file below
        // the resource root: its files, and its JSON file parsed.
        ResourceCache::ReadAhead resources;
    };

    // Reads the scene file now, when taken.
    explicit SceneFile(std::filesystem::path file);
    // Reads the scene file and the resources below resourceRoot it names on the reader's
    // thread, but for those loaded already (and so those they name).
    SceneFile(std::filesystem::path file, std::filesystem::path resourceRoot,
              const ResourceCache::LoadedPaths& loaded, Worker& reader);

    // What was read, once; waits for the worker. Throws the LoadError the scene's read threw
    // (a missing, oversized or malformed file); a resource that cannot be read is left out,
    // for its own load to say what is wrong with it. The contents stay in this object.
    Contents& take();

    // Frees the file's contents (some megabytes of small nodes) on the thread that parsed
    // them: the reader's for a file read ahead, this one's for a file read when taken.
    static void release(std::unique_ptr<SceneFile> file);

private:
    std::future<Contents> m_reading;
    Contents m_contents;
    Worker* m_reader = nullptr; // that read it, if any
};

} // namespace engine
