#pragma once
// Builds objects from scene and template files. Objects come out with their fields set
// and references resolved, but no step run: the runtime places them afterwards. A scene's
// build may be spread over frames, a number of objects in each.
//
// A node: {"name", "id", "tag", "layer", "active", "static", "position", "rotation",
// "scale", "components": [{"type", "enabled", fields...}], "children": [nodes]}, or a
// template instance {"template": "Prefabs/Puerta", ...} whose keys override the template's
// root: its components patch the root's component of the same type or are added.
// "type" and "enabled" are the component's own keys, so no reflected field may use them.
// Objects nest at most kMaxObjectDepth levels, template instances included; a template
// that includes itself, directly or through others, is an error. A scene, or one copy of a
// template, makes at most kMaxObjects objects, its templates' included. Every number lies
// within the range its field takes (floats, positions and scales within ±kMaxDataMagnitude).
#include "engine/core/Codec.h"
#include "engine/core/Log.h"

#include <coroutine>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Prefab;
class Runtime;
class SceneFile;
class Transform;

class ObjectLoader {
public:
    static constexpr std::size_t kMaxObjectDepth = 48;
    // Templates that include each other a few times over multiply: the cap keeps a small
    // file from making millions of objects. The house has a few thousand.
    static constexpr std::size_t kMaxObjects = 100000;

    // A scene file's top-level key besides "objects", read by the module that owns it.
    using Section = std::function<void(Runtime&, const Json&, LoadContext&)>;
    static void addSceneSection(const std::string& key, Section reader);

    ObjectLoader(Runtime& runtime, std::string file);
    ~ObjectLoader();

    // The file of the scene by that name: scenes/<name>.json, or its variant's when the
    // runtime's options name one.
    static std::filesystem::path scenePath(const Runtime& runtime, const std::string& name);
    static bool sceneExists(const Runtime& runtime, const std::string& name);

    // Builds the scene by that name from its file (read from scenePath), at once or over
    // frames: beginScene takes the file, waiting for its reader; buildSome makes at most
    // `objects` more objects; finishScene reads the file's scene keys, builds the rest and
    // gives the roots. False, with the error logged, on bad data; the objects built so far
    // stay unplaced. An error stops the build, and finishScene says it; what the build logs
    // (a missing asset) is held until then, and said only if the scene is kept.
    void beginScene(const std::string& name, SceneFile& file, int handle);
    void buildSome(std::size_t objects);
    bool finishScene(std::vector<GameObject*>& roots);
    // Null, with the error logged, on bad data.
    GameObject* buildTemplate(const Prefab& prefab, Transform* parent, int scene);

private:
    using Scope = std::map<std::string, GameObject*>;
    class Stage; // a coroutine building one node; it pauses where the objects allowed run out
    struct Pause;

    Stage build(const Json& node, Transform* parent, int scene, Scope& scope, LoadContext& context);
    // The stages of build, in the order of a node.
    static std::string nodeName(const Json& node, LoadContext& context);
    Stage makeObject(const Json& node, const std::string& name, Transform* parent, int scene,
                     LoadContext& context);
    static bool readPose(Transform& transform, std::string_view key, const Json& value, LoadContext& context);
    void readObjectKey(GameObject& object, std::string_view key, const Json& value, Scope& scope,
                       LoadContext& context);
    Stage instantiateTemplate(const std::string& path, Transform* parent, int scene, LoadContext& context);
    void readComponent(GameObject& object, const Json& node, bool patch, LoadContext& context);
    static void resolve(LoadContext& context, const Scope& scope);
    // Runs the scene's build until it ends or pauses, holding what it logs; an error is kept
    // for finishScene. The last run first reads the scene keys and ends resolving references.
    void runScene(bool last);
    void readSections();
    void buildRoots();
    // Resumes stages from that one until the build pauses or the stage that began ends.
    void run(std::coroutine_handle<> stage);
    // Runs a step of a build: the text of its error, if it fails.
    template <class Step> std::optional<std::string> attempt(Step&& step);
    // The loads of the resource cache a build made: from one count to another, in runs.
    using Loads = std::vector<std::pair<std::size_t, std::size_t>>;
    // The one error of a refused build: what it logged before is dropped, and the resources
    // it loaded are forgotten, so a later load reads them and says what is wrong with them.
    void refuse(Log::Hold& hold, const Loads& loads, const std::string& error);

    Runtime& m_runtime;
    LoadContext m_context;
    std::vector<std::string> m_templates; // the templates being built, outermost first
    std::size_t m_depth = 0;              // children levels below the file's roots
    std::size_t m_made = 0;               // objects made, its templates' included
    std::size_t m_allowed = SIZE_MAX;     // objects this run may make before it pauses
    std::coroutine_handle<> m_next;       // the stage the run loop resumes next
    std::coroutine_handle<> m_paused;     // where the build paused, if it did

    // The scene being built, with what its build keeps from one frame to the next.
    struct SceneBuild;
    std::unique_ptr<SceneBuild> m_build;
};

} // namespace engine
