#pragma once
// Builds objects from scene and template files. Objects come out with their fields set
// and references resolved, but no step run: the runtime places them afterwards.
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

#include <filesystem>
#include <functional>
#include <map>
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

    ObjectLoader(Runtime& runtime, std::string file) : m_runtime(runtime), m_context(std::move(file)) {}

    // The file of the scene by that name: scenes/<name>.json, or its variant's when the
    // runtime's options name one.
    static std::filesystem::path scenePath(const Runtime& runtime, const std::string& name);
    static bool sceneExists(const Runtime& runtime, const std::string& name);

    // Builds the scene by that name from its file, read from scenePath. False, with the
    // error logged, on bad data; the objects built so far stay unplaced.
    bool buildScene(const std::string& name, SceneFile& file, int scene, std::vector<GameObject*>& roots);
    // Null, with the error logged, on bad data.
    GameObject* buildTemplate(const Prefab& prefab, Transform* parent, int scene);

private:
    using Scope = std::map<std::string, GameObject*>;

    GameObject& build(const Json& node, Transform* parent, int scene, Scope& scope, LoadContext& context);
    // The stages of build, in the order of a node.
    static std::string nodeName(const Json& node, LoadContext& context);
    GameObject& makeObject(const Json& node, const std::string& name, Transform* parent, int scene,
                           LoadContext& context);
    static bool readPose(Transform& transform, std::string_view key, const Json& value, LoadContext& context);
    void readObjectKey(GameObject& object, std::string_view key, const Json& value, Scope& scope,
                       LoadContext& context);
    void buildChildren(const Json& children, Transform& parent, int scene, Scope& scope,
                       LoadContext& context);
    GameObject& instantiateTemplate(const std::string& path, Transform* parent, int scene,
                                    LoadContext& context);
    void readComponent(GameObject& object, const Json& node, bool patch, LoadContext& context);
    static void resolve(LoadContext& context, const Scope& scope);
    // The one error of a refused build: what it logged before is dropped, and the resources
    // it loaded are forgotten, so a later load reads them and says what is wrong with them.
    void refuse(Log::Hold& hold, std::size_t loaded, const std::string& error);

    Runtime& m_runtime;
    LoadContext m_context;
    std::vector<std::string> m_templates; // the templates being built, outermost first
    std::size_t m_depth = 0;              // children levels below the file's roots
    std::size_t m_made = 0;               // objects made, its templates' included
};

} // namespace engine
