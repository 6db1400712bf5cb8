/*
 * Builds game objects from JSON: a scene spread over several runs, or a template in one call. For
 * a scene, beginScene() takes the file, buildSome() builds up to a number of objects per call, and
 * finishScene() builds the rest, reads the other scene keys and resolves references. Each node is
 * built by the coroutines build(), makeObject() and instantiateTemplate(), which run() resumes one
 * at a time through m_next; m_paused marks where a run stopped. References are collected while
 * nodes are read and resolved once their file's objects exist.
 */
#include "engine/scene/ObjectLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <coroutine>
#include <exception>
#include <string_view>

namespace engine {

namespace {
// Held in a function so that it is made at first use: a section registered during static
// initialisation finds it ready in whatever order the sources start.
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

// A coroutine that builds one node and gives its object. Each stage suspends back to the
// loader's run loop, which resumes the next: the one it awaits, or, once it ends, the one that
// awaited it. A pause deep in the tree so suspends the whole build, and however deep or long
// the build, the stack stays flat.
class ObjectLoader::Stage {
public:
    struct promise_type {
        // Every stage is a member of its loader: the first argument of its coroutine.
        template <class... Args> explicit promise_type(ObjectLoader& owner, Args&&...) : loader(owner) {}
        ObjectLoader& loader;
        GameObject* object = nullptr;
        std::exception_ptr error;
        // Null for the outermost stage, so when that one ends m_next becomes null and run() stops.
        std::coroutine_handle<> awaiting;

        Stage get_return_object() { return Stage(Handle::from_promise(*this)); }
        // A stage runs nothing until start() or co_await. Its frame keeps reference arguments as
        // references, so what they name must outlive it.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Stays suspended at the end rather than freeing the frame, because result() still reads
        // the object or error from the promise; ~Stage() frees it.
        auto final_suspend() noexcept {
            struct Return {
                bool await_ready() noexcept { return false; }
                void await_suspend(Handle done) noexcept {
                    done.promise().loader.m_next = done.promise().awaiting;
                }
                void await_resume() noexcept {}
            };
            return Return{};
        }
        void return_value(GameObject& built) { object = &built; }
        // Kept, and thrown again by result() in the stage that awaits, so an error climbs one
        // stage at a time up to attempt().
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Stage(Stage&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Stage& operator=(Stage&&) = delete;
    // A stage awaited inside another is a temporary in that one's frame, so destroying the root of
    // a paused build frees the whole chain.
    ~Stage() {
        if (m_handle) m_handle.destroy();
    }

    // Runs it from the top, until it ends or pauses.
    void start() { m_handle.promise().loader.run(m_handle); }
    // The object built, or the build's error thrown again.
    GameObject& result() const {
        if (m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
        return *m_handle.promise().object;
    }

    bool await_ready() const noexcept { return false; }
    // Only notes who runs next and returns to run(); resuming here would nest one call per stage.
    void await_suspend(std::coroutine_handle<> awaiting) noexcept {
        m_handle.promise().awaiting = awaiting;
        m_handle.promise().loader.m_next = m_handle;
    }
    GameObject& await_resume() const { return result(); }

private:
    explicit Stage(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

// Suspends the build once its run has made the objects it may; the next run resumes it here.
struct ObjectLoader::Pause {
    ObjectLoader& loader;
    bool await_ready() const noexcept { return loader.m_allowed > 0; }
    // Leaves m_next null, so run() returns, and keeps the handle of the innermost stage, not of
    // the root.
    void await_suspend(std::coroutine_handle<> paused) noexcept { loader.m_paused = paused; }
    void await_resume() const noexcept {}
};

// A scene build's state between runs. data points into what SceneFile::take() gave, so that must
// stay alive until finishScene() is done.
struct ObjectLoader::SceneBuild {
    explicit SceneBuild(int scene) : handle(scene) {}
    int handle;
    Log::Hold hold; // paused between runs, so it holds only the build's own lines
    // One pair per run, the loaded count before and after it, so a refusal leaves alone the assets
    // that others loaded between runs.
    Loads loads;
    std::optional<std::string> error;
    Json* data = nullptr;          // the scene file's contents, once taken
    const Json* objects = nullptr; // its root nodes
    Scope scope;
    std::vector<GameObject*> roots;
    std::size_t next = 0;      // the next root node to start
    std::optional<Stage> root; // the root node being built
};

ObjectLoader::ObjectLoader(Runtime& runtime, std::string file)
    : m_runtime(runtime), m_context(std::move(file)) {}

ObjectLoader::~ObjectLoader() = default;

// Turns an exception into a message, and gives nothing on success. A LoadError's text is taken as
// it is; any other exception, such as one from the JSON library, gets the context's place put in
// front.
template <class Step> std::optional<std::string> ObjectLoader::attempt(Step&& step) {
    try {
        step();
    } catch (const LoadError& e) {
        return e.what();
    } catch (const std::exception& e) {
        return fmt::format("{}: {}", m_context.where(), e.what());
    }
    return std::nullopt;
}

void ObjectLoader::beginScene(const std::string& name, SceneFile& file, int handle) {
    // What the build logs (a missing asset) is said only if the scene is kept.
    m_build = std::make_unique<SceneBuild>(handle);
    SceneBuild& scene = *m_build;
    std::size_t loaded = m_runtime.resources().loadedCount();
    // An error is stored, not reported: later runs then do nothing, and finishScene() gives the
    // refusal.
    scene.error = attempt([&] {
        if (!sceneExists(m_runtime, name))
            m_context.fail(fmt::format("scene '{}' is not among the game's scenes", name));
        SceneFile::Contents& contents = file.take();
        scene.data = &contents.scene;
        m_runtime.resources().setReadAhead(std::move(contents.resources));
        if (!scene.data->is_object())
            m_context.fail("a scene file holds an object with a list of \"objects\"");
    });
    scene.loads.emplace_back(loaded, m_runtime.resources().loadedCount());
    scene.hold.pause();
}

// Counts new objects, not roots: with 3 allowed and a root of four plain children, the root and
// two children are made, and the next run goes on at the third child.
void ObjectLoader::buildSome(std::size_t objects) {
    m_allowed = objects;
    runScene(false);
}

// Returns false, with roots untouched, if any step since beginScene() failed. The read-ahead is
// dropped on both outcomes.
bool ObjectLoader::finishScene(std::vector<GameObject*>& roots) {
    m_allowed = SIZE_MAX;
    runScene(true);
    SceneBuild& scene = *m_build;
    m_runtime.resources().setReadAhead({});
    if (scene.error) {
        refuse(scene.hold, scene.loads, *scene.error);
        return false;
    }
    scene.hold.release();
    roots = std::move(scene.roots);
    return true;
}

void ObjectLoader::runScene(bool last) {
    SceneBuild& scene = *m_build;
    if (scene.error) return;
    scene.hold.resume();
    std::size_t loaded = m_runtime.resources().loadedCount();
    scene.error = attempt([&] {
        // Other scene keys are read before the remaining roots are built; references come last,
        // since one may point to an object further down the file.
        if (last) readSections();
        buildRoots();
        if (last) resolve(m_context, scene.scope);
    });
    scene.loads.emplace_back(loaded, m_runtime.resources().loadedCount());
    scene.hold.pause();
}

void ObjectLoader::readSections() {
    SceneBuild& scene = *m_build;
    for (auto& [key, value] : scene.data->items()) {
        if (key == "objects") continue;
        auto section = sections().find(key);
        if (section == sections().end()) m_context.fail(fmt::format("unknown scene key '{}'", key));
        section->second(m_runtime, value, m_context);
    }
}

void ObjectLoader::buildRoots() {
    SceneBuild& scene = *m_build;
    if (!scene.objects) {
        // A missing key becomes null here, whose size is 0: a scene without objects. The type
        // check matters because a string or number would report size 1.
        scene.objects = &(*scene.data)["objects"];
        if (!scene.objects->is_array() && !scene.objects->is_null())
            m_context.fail("\"objects\" must be a list");
    }
    for (;;) {
        // A paused build goes first, from its innermost stage; as stages end, control climbs to
        // the root begun in an earlier run, which is still in scene.root.
        if (m_paused) {
            run(std::exchange(m_paused, {}));
        } else if (scene.next < scene.objects->size()) {
            scene.root.emplace(
                build((*scene.objects)[scene.next], nullptr, scene.handle, scene.scope, m_context));
            scene.root->start();
        } else {
            return;
        }
        if (m_paused) return; // this run has made the objects it may
        scene.roots.push_back(&scene.root->result());
        scene.root.reset();
        ++scene.next;
    }
}

// Resumes stages until none is named. m_next is emptied before each resume, so a stage that
// pauses, naming no successor, ends the loop.
void ObjectLoader::run(std::coroutine_handle<> stage) {
    for (m_next = stage; m_next;)
        std::exchange(m_next, {}).resume();
}

void ObjectLoader::refuse(Log::Hold& hold, const Loads& loads, const std::string& error) {
    hold.discard();
    // Newest range first, so that removing one cannot shift the positions an earlier one refers
    // to.
    for (auto run = loads.rbegin(); run != loads.rend(); ++run)
        m_runtime.resources().forgetLoaded(run->first, run->second);
    Log::error(error);
}

// Returns the template's root, or null after logging the error. References are resolved only once
// the whole tree stands, against a scope that lasts for this call.
GameObject* ObjectLoader::buildTemplate(const Prefab& prefab, Transform* parent, int scene) {
    Log::Hold hold;
    std::size_t loaded = m_runtime.resources().loadedCount();
    GameObject* root = nullptr;
    std::optional<std::string> error = attempt([&] {
        Scope scope;
        Stage stage = build(prefab.root(), parent, scene, scope, m_context);
        stage.start();
        root = &stage.result();
        resolve(m_context, scope);
    });
    if (!error) {
        hold.release();
        return root;
    }
    refuse(hold, {{loaded, m_runtime.resources().loadedCount()}}, *error);
    m_runtime.discardUnplaced(scene);
    return nullptr;
}

ObjectLoader::Stage ObjectLoader::instantiateTemplate(const std::string& path, Transform* parent, int scene,
                                                      LoadContext& context) {
    // m_templates holds the templates being expanded right now, so a template may be used twice
    // side by side but not inside itself.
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
    // prefab stays in this frame, so the JSON that build() refers to lives through a pause.
    GameObject& root = co_await build(prefab->root(), parent, scene, scope, inner);
    // Resolved against the template's ids alone; the file that uses the template reaches inside
    // only by a path below the instance.
    resolve(inner, scope);
    m_templates.pop_back();
    co_return root;
}

// Makes the node's object first and then applies its keys, so on an instance they override what
// the template set: pose, name and fields change, and children are added under the copy.
ObjectLoader::Stage ObjectLoader::build(const Json& node, Transform* parent, int scene, Scope& scope,
                                        LoadContext& context) {
    if (!node.is_object()) context.fail("an object must be a JSON object");
    const std::string name = nodeName(node, context);
    const bool isInstance = node.contains("template");
    GameObject& object = co_await makeObject(node, name, parent, scene, context);
    for (auto item = node.begin(); item != node.end(); ++item) {
        const std::string& keyName = item.key();
        const Json& value = item.value();
        context.field = keyName;
        std::string_view key = keyName; // compared by length first, not by strcmp
        if (key == "template") continue;
        if (key == "components") {
            if (!value.is_array()) context.fail("expected a list of components");
            for (const Json& component : value)
                readComponent(object, component, isInstance, context);
        } else if (key == "children") {
            if (!value.is_array()) context.fail("expected a list of objects");
            // m_depth counts the children lists being built, across templates too, for the limit
            // in makeObject().
            ++m_depth;
            for (const Json& child : value)
                co_await build(child, &object.transform(), scene, scope, context);
            --m_depth;
            // Building the children left a child's name in the context; later keys belong to this
            // node again.
            context.object = name;
        } else if (!readPose(object.transform(), key, value, context)) {
            readObjectKey(object, key, value, scope, context);
        }
    }
    context.field.clear();
    co_return object;
}

// The node's name, "GameObject" without one; errors from here on name it.
std::string ObjectLoader::nodeName(const Json& node, LoadContext& context) {
    std::string name = "GameObject";
    if (auto found = node.find("name"); found != node.end()) {
        context.field = "name";
        Codec<std::string>::read(*found, name, context);
    }
    // The fallback name serves new objects and error messages; an instance without a "name" keeps
    // its template's.
    context.object = name;
    context.field.clear();
    return name;
}

// A new object, or a template's copy, under parent, once the depth and count limits allow it.
ObjectLoader::Stage ObjectLoader::makeObject(const Json& node, const std::string& name, Transform* parent,
                                             int scene, LoadContext& context) {
    // Templates and children lists add up: a child in a template that is itself used as a root's
    // child stands at 1 + 2 = 3.
    if (m_templates.size() + m_depth >= kMaxObjectDepth)
        context.fail(fmt::format("objects are nested deeper than {} levels", kMaxObjectDepth));
    auto templatePath = node.find("template");
    bool isInstance = templatePath != node.end();
    if (isInstance && !templatePath->is_string()) context.fail("\"template\" must be a resource path");
    // An instance is not counted itself, because its template's root node comes through here in
    // turn.
    if (!isInstance && ++m_made > kMaxObjects)
        context.fail(fmt::format("more than {} objects, templates included", kMaxObjects));
    if (isInstance) {
        GameObject& root =
            co_await instantiateTemplate(templatePath->get_ref<const std::string&>(), parent, scene, context);
        context.object = name;
        co_return root;
    }
    // The allowance is checked before the object is made and spent right after, so a run makes no
    // more than it may.
    co_await Pause{*this};
    --m_allowed;
    GameObject& object = m_runtime.newObject(name, scene);
    context.object = name;
    if (parent) object.transform().setParent(parent, false);
    co_return object;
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
        // emplace() keeps the first entry, and its false marks a duplicate. Ids need to be unique
        // within one file only, since each template copy has a scope of its own.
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

// Reads one component entry. With patch set, it changes the first component of exactly that type
// already on the object, and adds one if there is none; fields not listed keep their values.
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
        // The context has moved on since the reference was read; putting back its object and field
        // makes an error name the right place.
        context.object = ref.object;
        context.field = ref.field;
        // "puerta/Bisagra" gives the id "puerta" and the path "Bisagra" below it; without a slash,
        // substr() takes the whole text as the id.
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
    // Emptied first, so a patch replaces the template's list instead of mixing with it.
    out.calls.clear();
    // Sized once, before reading: the deferred references keep the addresses of the targets
    // inside, and growing the list later would move them.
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
        // Checked while loading, so a wrong method name fails here with its place rather than at
        // the call.
        if (!target.type->findMethod(target.method)) {
            c.fail(fmt::format("{} has no method named '{}'", target.type->name, target.method));
        }
        Codec<Ref<GameObject>>::read(call.value("target", Json()), target.target, c);
        target.dynamic = false;
        if (call.contains("dynamic")) Codec<bool>::read(call["dynamic"], target.dynamic, c);
        const Json arg = call.value("arg", Json());
        // Order matters: is_number() holds for whole numbers too, so they are tested first; 3
        // becomes an int and 3.0 a float. An absent argument is null and leaves arg as it was
        // made.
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
