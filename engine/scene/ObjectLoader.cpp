#include "engine/scene/ObjectLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {
std::map<std::string, ObjectLoader::Section>& sections() {
    static std::map<std::string, ObjectLoader::Section> s;
    return s;
}
} // namespace

void ObjectLoader::addSceneSection(const std::string& key, Section reader) {
    sections()[key] = std::move(reader);
}

std::filesystem::path ObjectLoader::scenePath(const Runtime& runtime, const std::string& name) {
    const auto& variants = runtime.options().sceneVariants;
    auto variant = variants.find(name);
    return runtime.options().dataRoot / "scenes" /
           ((variant != variants.end() ? variant->second : name) + ".json");
}

bool ObjectLoader::sceneExists(const Runtime& runtime, const std::string& name) {
    bool plainName = !name.empty() && name.find_first_of("/\\.") == std::string::npos;
    return plainName && fileExists(scenePath(runtime, name));
}

bool ObjectLoader::buildScene(const std::string& name, SceneFile& file, int scene,
                              std::vector<GameObject*>& roots) {
    Log::Hold hold; // what the build logs (a missing asset) is said only if the scene is kept
    ResourceCache& resources = m_runtime.resources();
    std::size_t loaded = resources.loadedCount();
    bool built = false;
    try {
        if (!sceneExists(m_runtime, name))
            m_context.fail(fmt::format("scene '{}' is not among the game's scenes", name));
        SceneFile::Contents& contents = file.take();
        Json& data = contents.scene;
        resources.setReadAhead(std::move(contents.resources));
        if (!data.is_object()) m_context.fail("a scene file holds an object with a list of \"objects\"");
        Scope scope;
        for (auto& [key, value] : data.items()) {
            if (key == "objects") continue;
            auto section = sections().find(key);
            if (section == sections().end()) m_context.fail(fmt::format("unknown scene key '{}'", key));
            section->second(m_runtime, value, m_context);
        }
        const Json& objects = data["objects"];
        if (!objects.is_array() && !objects.is_null()) m_context.fail("\"objects\" must be a list");
        for (const Json& node : objects)
            roots.push_back(&build(node, nullptr, scene, scope, m_context));
        resolve(m_context, scope);
        hold.release();
        built = true;
    } catch (const LoadError& e) {
        refuse(hold, loaded, e.what());
    } catch (const std::exception& e) {
        refuse(hold, loaded, fmt::format("{}: {}", m_context.where(), e.what()));
    }
    resources.setReadAhead({});
    return built;
}

void ObjectLoader::refuse(Log::Hold& hold, std::size_t loaded, const std::string& error) {
    hold.discard();
    m_runtime.resources().forgetSince(loaded);
    Log::error(error);
}

GameObject* ObjectLoader::buildTemplate(const Prefab& prefab, Transform* parent, int scene) {
    Log::Hold hold;
    std::size_t loaded = m_runtime.resources().loadedCount();
    try {
        Scope scope;
        GameObject& root = build(prefab.root(), parent, scene, scope, m_context);
        resolve(m_context, scope);
        hold.release();
        return &root;
    } catch (const LoadError& e) {
        refuse(hold, loaded, e.what());
    } catch (const std::exception& e) {
        refuse(hold, loaded, fmt::format("{}: {}", m_context.where(), e.what()));
    }
    m_runtime.discardUnplaced(scene);
    return nullptr;
}

GameObject& ObjectLoader::instantiateTemplate(const std::string& path, Transform* parent, int scene,
                                              LoadContext& context) {
    if (std::find(m_templates.begin(), m_templates.end(), path) != m_templates.end())
        context.fail(fmt::format("template '{}' includes itself", path));
    ResourceCache& resources = m_runtime.resources();
    const std::filesystem::path* file = nullptr;
    try {
        file = &resources.file(path, ".json");
    } catch (const LoadError& e) {
        context.field = "template";
        context.fail(e.what());
    }
    // A template read before needs no look at the disk. A missing file is this node's error
    // alone; the resource cache would log one of its own.
    std::shared_ptr<Prefab> prefab = resources.loaded<Prefab>(path);
    if (!prefab) {
        if (!fileExists(*file))
            context.fail(fmt::format("template '{}' not found ({})", path, file->string()));
        try {
            prefab = resources.loadTemplate(path);
        } catch (const LoadError& e) {
            context.fail(fmt::format("template '{}' could not be loaded: {}", path, e.what()));
        }
    }
    m_templates.push_back(path);
    // The template's own ids and references live in a scope of its own.
    LoadContext inner(file->string());
    Scope scope;
    GameObject& root = build(prefab->root(), parent, scene, scope, inner);
    resolve(inner, scope);
    m_templates.pop_back();
    return root;
}

GameObject& ObjectLoader::build(const Json& node, Transform* parent, int scene, Scope& scope,
                                LoadContext& context) {
    if (!node.is_object()) context.fail("an object must be a JSON object");
    const std::string name = nodeName(node, context);
    const bool isInstance = node.contains("template");
    GameObject& object = makeObject(node, name, parent, scene, context);
    for (auto& [keyName, value] : node.items()) {
        context.field = keyName;
        std::string_view key = keyName; // compared by length first, not by strcmp
        if (key == "template") continue;
        if (key == "components") {
            if (!value.is_array()) context.fail("expected a list of components");
            for (const Json& component : value)
                readComponent(object, component, isInstance, context);
        } else if (key == "children") {
            buildChildren(value, object.transform(), scene, scope, context);
            context.object = name;
        } else if (!readPose(object.transform(), key, value, context)) {
            readObjectKey(object, key, value, scope, context);
        }
    }
    context.field.clear();
    return object;
}

// The node's name, "GameObject" without one; errors from here on name it.
std::string ObjectLoader::nodeName(const Json& node, LoadContext& context) {
    std::string name = "GameObject";
    if (auto found = node.find("name"); found != node.end()) {
        context.field = "name";
        Codec<std::string>::read(*found, name, context);
    }
    context.object = name;
    context.field.clear();
    return name;
}

// A new object, or a template's copy, under parent, once the depth and count limits allow it.
GameObject& ObjectLoader::makeObject(const Json& node, const std::string& name, Transform* parent, int scene,
                                     LoadContext& context) {
    if (m_templates.size() + m_depth >= kMaxObjectDepth)
        context.fail(fmt::format("objects are nested deeper than {} levels", kMaxObjectDepth));
    auto templatePath = node.find("template");
    bool isInstance = templatePath != node.end();
    if (isInstance && !templatePath->is_string()) context.fail("\"template\" must be a resource path");
    if (!isInstance && ++m_made > kMaxObjects)
        context.fail(fmt::format("more than {} objects, templates included", kMaxObjects));
    GameObject& object =
        isInstance ? instantiateTemplate(templatePath->get_ref<const std::string&>(), parent, scene, context)
                   : m_runtime.newObject(name, scene);
    context.object = name;
    if (!isInstance && parent) object.transform().setParent(parent, false);
    return object;
}

// "position", "rotation" or "scale"; false for any other key.
bool ObjectLoader::readPose(Transform& transform, std::string_view key, const Json& value,
                            LoadContext& context) {
    if (key == "position") {
        Vector3 position;
        Codec<Vector3>::read(value, position, context);
        transform.setLocalPosition(position);
    } else if (key == "rotation") {
        Quaternion rotation;
        Codec<Quaternion>::read(value, rotation, context);
        transform.setLocalRotation(rotation);
    } else if (key == "scale") {
        Vector3 scale;
        Codec<Vector3>::read(value, scale, context);
        transform.setLocalScale(scale);
    } else {
        return false;
    }
    return true;
}

// "name", "id", "tag", "layer", "active" or "static"; any other key is an error.
void ObjectLoader::readObjectKey(GameObject& object, std::string_view key, const Json& value, Scope& scope,
                                 LoadContext& context) {
    if (key == "name") {
        if (!value.is_string()) context.fail("expected a string");
        object.setName(value.get<std::string>());
    } else if (key == "id") {
        if (!value.is_string()) context.fail("expected a string");
        if (!scope.emplace(value.get<std::string>(), &object).second) {
            context.fail(fmt::format("the id '{}' is used twice", value.get<std::string>()));
        }
    } else if (key == "tag") {
        if (!value.is_string() || !m_runtime.settings().hasTag(value.get<std::string>())) {
            context.fail(fmt::format("unknown tag {}", value.dump()));
        }
        object.setTag(value.get<std::string>());
    } else if (key == "layer") {
        int layer = value.is_string() ? m_runtime.settings().nameToLayer(value.get<std::string>()) : -1;
        if (layer < 0) context.fail(fmt::format("unknown layer {}", value.dump()));
        object.setLayer(layer);
    } else if (key == "active") {
        bool active = true;
        Codec<bool>::read(value, active, context);
        object.m_activeSelf = active;
    } else if (key == "static") {
        bool isStatic = false;
        Codec<bool>::read(value, isStatic, context);
        object.setStatic(isStatic);
    } else {
        context.fail(fmt::format("unknown key '{}'", key));
    }
}

void ObjectLoader::buildChildren(const Json& children, Transform& parent, int scene, Scope& scope,
                                 LoadContext& context) {
    if (!children.is_array()) context.fail("expected a list of objects");
    ++m_depth;
    for (const Json& child : children)
        build(child, &parent, scene, scope, context);
    --m_depth;
}

void ObjectLoader::readComponent(GameObject& object, const Json& node, bool patch, LoadContext& context) {
    context.field = "components";
    auto typeKey = node.find("type");
    if (!node.is_object() || typeKey == node.end() || !typeKey->is_string()) {
        context.fail("a component needs a \"type\"");
    }
    const std::string& typeName = typeKey->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::find(typeName);
    if (!type || !type->create) context.fail(fmt::format("unknown component type '{}'", typeName));
    Component* component = nullptr;
    if (patch) {
        for (auto& existing : object.components()) {
            if (&existing->type() == type) {
                component = existing.get();
                break;
            }
        }
    }
    if (!component) component = &object.addComponent(*type);
    void* fields = type->fromComponent(component);
    for (auto& [key, value] : node.items()) {
        if (key == "type") continue;
        context.field.assign(typeName).append(".").append(key); // keeps the field's buffer
        if (key == "enabled") {
            bool enabled = true;
            Codec<bool>::read(value, enabled, context);
            component->m_enabled = enabled;
            continue;
        }
        const FieldInfo* field = type->findField(key);
        if (!field) context.fail(fmt::format("{} has no field named '{}'", typeName, key));
        field->read(fields, value, context);
    }
}

void ObjectLoader::resolve(LoadContext& context, const Scope& scope) {
    for (LoadContext::Deferred& ref : context.takeDeferred()) {
        context.object = ref.object;
        context.field = ref.field;
        std::size_t slash = ref.path.find('/');
        auto found = scope.find(ref.path.substr(0, slash));
        GameObject* target = found == scope.end() ? nullptr : found->second;
        if (target && slash != std::string::npos) {
            Transform* below = target->transform().find(ref.path.substr(slash + 1));
            target = below ? &below->gameObject() : nullptr;
        }
        if (!target) context.fail(fmt::format("no object '{}' in this file", ref.path));
        ref.assign(*target);
    }
}

void Codec<PersistentCalls>::read(const Json& v, PersistentCalls& out, LoadContext& c) {
    if (!v.is_array()) c.fail("expected a list of calls");
    out.calls.clear();
    out.calls.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Json& call = v[i];
        PersistentCall& target = out.calls[i];
        if (!call.is_object() || !call.contains("component") || !call.contains("method")) {
            c.fail("a call needs \"target\", \"component\" and \"method\"");
        }
        std::string component;
        Codec<std::string>::read(call["component"], component, c);
        target.type = TypeRegistry::find(component);
        if (!target.type) c.fail(fmt::format("unknown component type '{}'", component));
        Codec<std::string>::read(call["method"], target.method, c);
        if (!target.type->findMethod(target.method)) {
            c.fail(fmt::format("{} has no method named '{}'", target.type->name, target.method));
        }
        Codec<Ref<GameObject>>::read(call.value("target", Json()), target.target, c);
        target.dynamic = false;
        if (call.contains("dynamic")) Codec<bool>::read(call["dynamic"], target.dynamic, c);
        const Json arg = call.value("arg", Json());
        if (arg.is_boolean())
            target.arg = arg.get<bool>();
        else if (arg.is_number_integer())
            target.arg = readNumber<int>(arg, c);
        else if (arg.is_number())
            target.arg = readNumber<float>(arg, c);
        else if (arg.is_string())
            target.arg = arg.get<std::string>();
        else if (!arg.is_null())
            c.fail("a call's argument is a boolean, number or string");
    }
}

} // namespace engine
