/*
 * Runs the world: owns the objects, steps them frame by frame and switches scenes. A frame
 * advances the clock, completes a pending load, then runs starts, fixed steps, updates, timers,
 * routines and system hooks; its end carries out destroys, advances async loads and frees the
 * dead. Objects are built unplaced and get lifecycle steps once placed. Destruction has two
 * halves: destroyNow runs the last steps and marks, collectGarbage later frees, so step lists can
 * hold raw pointers in between. Several runtimes may live at once; the free functions act on the
 * current one.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Log.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {
Runtime* g_current = nullptr;
// In order of construction, so the destructor can fall back to the newest runtime still alive.
std::vector<Runtime*> g_alive;

// A variable that is set but empty counts as unset, and the next choice is tried.
std::filesystem::path defaultPersistentDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "sextahora";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "sextahora";
    }
    return std::filesystem::temp_directory_path() / "sextahora";
}
} // namespace

std::size_t Runtime::nextSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

Runtime::Runtime(RuntimeOptions options)
    : m_options(std::move(options)),
      m_persistentDataPath(m_options.persistentDataPath.empty() ? defaultPersistentDataPath()
                                                                : m_options.persistentDataPath) {
    g_alive.push_back(this);
    g_current = this;
    m_resources = std::make_unique<ResourceCache>(m_options.dataRoot / "Resources");
    m_reader = std::make_unique<Worker>();
    std::filesystem::path settingsFile = m_options.dataRoot / "ProjectSettings.json";
    std::error_code missing;
    // With the error code, exists answers false instead of throwing when the path cannot be
    // examined, and the built-in settings stay.
    if (std::filesystem::exists(settingsFile, missing)) m_settings.load(settingsFile);
}

Runtime::~Runtime() {
    // The dying runtime is made current while its components run their last steps, since those may
    // call the free functions. Afterwards the one that was current before returns, or the newest
    // survivor if it was this one.
    Runtime* outer = g_current;
    g_current = this;
    destroyEverything();
    std::erase(g_alive, this);
    g_current = outer != this ? outer : (g_alive.empty() ? nullptr : g_alive.back());
}

// Quitting runs the disable and destroy steps of everything, so components let go of what
// they hold (events, services, files) as on any other destruction.
void Runtime::destroyEverything() {
    // The size is read anew each time, so objects that a destroy step creates are reached as well.
    // Roots are enough, because destroyNow goes down to the children.
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        if (!m_objects[i]->transform().parent()) destroyNow(*m_objects[i]);
    }
    // Takes the dead out of the step lists and the index before clear() frees their memory.
    collectGarbage();
    m_objects.clear();
    Log::flushRepeats();
}

void Runtime::reset() {
    makeCurrent();
    destroyEverything();
    m_timedDestroy.clear();
    m_pendingDestroy.clear();
    m_pendingScene.reset();
    m_asyncLoads.clear();
    m_activeScene = {};
    // The next scene switch runs the startup hooks again. The clock, the systems and the resource
    // cache are not touched here.
    m_startupDone = false;
}

Runtime& Runtime::current() {
    if (!g_current) {
        Log::exception("no runtime is running");
        std::abort();
    }
    return *g_current;
}

bool Runtime::hasCurrent() {
    return g_current != nullptr;
}
void Runtime::makeCurrent() {
    g_current = this;
}

PlayerPrefsStore& Runtime::prefs() {
    // Made on first use, and the FileWriter it is given is made with it.
    if (!m_prefs) m_prefs = std::make_unique<PlayerPrefsStore>(m_persistentDataPath / "prefs.json", files());
    return *m_prefs;
}

FileWriter& Runtime::files() {
    if (!m_files) m_files = std::make_unique<FileWriter>();
    return *m_files;
}

// Frame ------------------------------------------------------------------------------------

void Runtime::frame(float unscaledDelta) {
    makeCurrent();
    Log::nextFrame();
    unscaledDelta = std::max(0.0f, unscaledDelta);
    m_clock.unscaledDeltaTime = unscaledDelta;
    // The cap comes before the scale: with a maximum of 0.1 and a time scale of 0.5, a stall of
    // one second moves time by 0.05 but unscaledTime by the whole second.
    m_clock.deltaTime = std::min(unscaledDelta, m_clock.maximumDeltaTime) * m_clock.timeScale;
    m_clock.time += m_clock.deltaTime;
    m_clock.unscaledTime += unscaledDelta;
    ++m_clock.frameCount;

    completePendingLoad();
    eachSystem(&System::input);
    // Starts run ahead of the fixed steps because runUpdates passes over components that have not
    // started. The second flush below lets those added in a fixed step update in this same frame.
    flushStarts();

    m_clock.fixedAccumulator += m_clock.deltaTime;
    // With a step of 0.02, 0.05 of accumulated time runs two steps and carries 0.01 over. The
    // small tolerance runs a step that rounding left a hair short, and the test for a positive
    // step keeps a zero one from looping forever.
    while (m_clock.fixedDeltaTime > 0.0f && m_clock.fixedAccumulator >= m_clock.fixedDeltaTime - 1e-7) {
        m_clock.fixedAccumulator -= m_clock.fixedDeltaTime;
        fixedStep();
    }
    flushStarts();

    runUpdates(m_updates, &Component::update, "update");
    m_timers.run(m_clock.time);
    m_routines.runFrame();
    eachSystem(&System::tweens);
    eachSystem(&System::animation);
    // Comes after the tween and animation hooks and before the render hook, so lateUpdate sees
    // what those two changed and can still adjust it before drawing.
    runUpdates(m_lateUpdates, &Component::lateUpdate, "lateUpdate");
    eachSystem(&System::render);
    m_routines.runEndOfFrame();
    endOfFrame();
}

// By index: a hook may create another system, which then takes its hooks too.
void Runtime::eachSystem(void (System::*hook)()) {
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        (m_systems[i].get()->*hook)();
}

void Runtime::fixedStep() {
    m_clock.inFixedStep = true;
    m_clock.fixedTime += m_clock.fixedDeltaTime;
    runUpdates(m_fixedUpdates, &Component::fixedUpdate, "fixedUpdate");
    // During fixedUpdate the count covers the steps before this one; the routines and physicsStep
    // see this one included.
    ++m_clock.fixedStepCount;
    m_routines.runFixedStep();
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->physicsStep(m_clock.fixedDeltaTime);
    m_clock.inFixedStep = false;
}

// Calls one step on each component of the list that has started, is active and is not about to be
// destroyed. The loop relies on the list not shrinking under it: dead components stay in until
// collectGarbage.
void Runtime::runUpdates(std::vector<Component*>& list, void (Component::*step)(), const char* name) {
    // Components added during the loop take their first step next frame.
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (c->m_started && !c->m_destroyRequested && !c->m_gameObject->m_destroyRequested &&
            c->isActiveAndEnabled()) {
            guarded(c, name, [&] { (c->*step)(); });
        }
    }
}

void Runtime::flushStarts() {
    // The queue may grow while it is walked: a component enabled by another's start is started in
    // the same pass.
    for (std::size_t i = 0; i < m_startQueue.size(); ++i) {
        Component* c = m_startQueue[i];
        // An inactive component stays in the queue with its flag set, and gets its start in a
        // later flush once it is active again.
        if (c->m_destroyed || !c->isActiveAndEnabled()) continue;
        if (destroyRequested(*c)) {
            c->m_startQueued = false; // an object destroyed before its first frame never starts
            continue;
        }
        // Set even for classes without a start of their own, since runUpdates asks for it, and set
        // before the call, so a start cut short by a null reference is not run again.
        c->m_started = true;
        if (c->m_type->steps & kStepStart) guarded(c, "start", [&] { c->start(); });
    }
    std::erase_if(m_startQueue,
                  [](Component* c) { return c->m_started || !c->m_startQueued || c->m_destroyed; });
}

// Looks at the ancestors too, because destroy() marks the one object it is given, though its
// children die with it.
bool Runtime::destroyRequested(const Component& c) const {
    if (c.m_destroyRequested) return true;
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        if (t->gameObject().m_destroyRequested) return true;
    }
    return false;
}

void Runtime::endOfFrame() {
    // Destroys go first, so that what they mark is freed by collectGarbage in the same frame.
    // Async loads wait while another scene is already due to switch in.
    processDestroys();
    if (!m_pendingScene) advanceAsyncLoads();
    collectGarbage();
}

// A load asked for in one frame completes at the start of the next, so the frame that loads a
// scene also runs its first-frame steps and first updates: the frames after it carry none of
// the load's work, and the first frame drawn already shows the scene updated.
void Runtime::completePendingLoad() {
    if (!m_pendingScene) return;
    // The request is taken out before the switch, so a step of the new scene that asks for yet
    // another scene makes a fresh request, which is kept for the next frame.
    PendingScene pending = std::move(*m_pendingScene);
    m_pendingScene.reset();
    switchScene(pending);
    if (pending.operation) {
        pending.operation->m_progress = 1.0f;
        pending.operation->m_done = true;
    }
}

// Objects ----------------------------------------------------------------------------------

GameObject& Runtime::newObject(std::string name, int scene) {
    // Each object has an allocation of its own, so references to it hold while m_objects grows.
    // The object belongs to a scene from here on, but no step runs until it is placed.
    m_objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *m_objects.back();
    object.m_scene = scene;
    object.m_serial = m_nextObjectSerial++;
    m_index.add(object.transform());
    return object;
}

GameObject& Runtime::createObject(std::string name) {
    GameObject& object = newObject(std::move(name), m_activeScene.handle);
    place(object);
    return object;
}

// On a placed, active object the component runs awake and onEnable before this returns; otherwise
// both wait for activateTree. In either case start waits for flushStarts.
Component& Runtime::addComponent(GameObject& object, const TypeInfo& type) {
    if (!type.create) {
        Log::error(fmt::format("cannot add '{}' to {}: not a component that can be created", type.name,
                               object.name()));
        std::abort();
    }
    object.m_components.push_back(type.create());
    Component& c = *object.m_components.back();
    c.m_gameObject = &object;
    c.m_type = &type;
    m_index.add(c);
    if (object.m_placed && object.m_activeInHierarchy) {
        awaken(c);
        // Asked again because awake may have disabled the component or deactivated the object.
        if (c.m_enabled && object.m_activeInHierarchy) enableComponent(c);
    }
    return c;
}

// The whole tree is marked first, so a step that runs during activation finds its relatives placed
// already.
void Runtime::place(GameObject& root) {
    markPlaced(root);
    refreshActive(root);
}

void Runtime::markPlaced(GameObject& root) {
    // Fields are set; now the lifecycle of the whole tree may run.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        object->m_placed = true;
        for (Transform* child : object->transform().children())
            stack.push_back(&child->gameObject());
    }
}

// Compares the state the object should have with the one it has, and does nothing if they agree.
// Under an inactive parent, setActive(true) changes just the object's own flag; activation comes
// with the parent's.
void Runtime::refreshActive(GameObject& object) {
    Transform* parent = object.transform().parent();
    bool shouldBeActive =
        object.m_placed && object.m_activeSelf && (!parent || parent->gameObject().m_activeInHierarchy);
    if (shouldBeActive && !object.m_activeInHierarchy)
        activateTree(object);
    else if (!shouldBeActive && object.m_activeInHierarchy)
        deactivateTree(object);
}

// Goes from parent to children, with an object's components in the order they were added. A child
// whose own flag is off stops the descent, so its subtree stays inactive.
void Runtime::activateTree(GameObject& object) {
    if (object.m_destroyed || !object.m_placed || !object.m_activeSelf) return;
    Transform* parent = object.transform().parent();
    if (parent && !parent->gameObject().m_activeInHierarchy) return;
    object.m_activeInHierarchy = true;
    // Steps may add components or deactivate the object; re-check as we go.
    for (std::size_t i = 0; i < object.m_components.size() && object.m_activeInHierarchy; ++i) {
        Component& c = *object.m_components[i];
        awaken(c);
        if (c.m_enabled && object.m_activeInHierarchy) enableComponent(c);
    }
    for (std::size_t i = 0; i < object.transform().children().size() && object.m_activeInHierarchy; ++i) {
        // A step may have activated this child already; awaken and enableComponent return at once
        // for what they have done, so nothing runs twice.
        activateTree(object.transform().children()[i]->gameObject());
    }
}

void Runtime::deactivateTree(GameObject& object) {
    if (!object.m_activeInHierarchy) return;
    // Cleared before any onDisable, so those steps already see the object as inactive.
    object.m_activeInHierarchy = false;
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        disableComponent(c);
        // Deactivating an object ends its components' routines, whereas setEnabled(false) leaves
        // them running. Timers are cancelled on destruction, not here.
        m_routines.stopAll(c);
    }
    for (std::size_t i = 0; i < object.transform().children().size(); ++i) {
        deactivateTree(object.transform().children()[i]->gameObject());
    }
}

// Happens once in a component's life. It joins the lists for the steps its class overrides before
// awake is called, so updates run in the order of awakening.
void Runtime::awaken(Component& c) {
    if (c.m_awoken || c.m_destroyed) return;
    c.m_awoken = true;
    unsigned char steps = c.m_type->steps;
    if (steps & kStepUpdate) m_updates.push_back(&c);
    if (steps & kStepFixedUpdate) m_fixedUpdates.push_back(&c);
    if (steps & kStepLateUpdate) m_lateUpdates.push_back(&c);
    guarded(&c, "awake", [&] { c.awake(); });
}

// m_onEnableCalled keeps the calls in pairs: no second onEnable without an onDisable between them,
// and no onDisable without an onEnable before it.
void Runtime::enableComponent(Component& c) {
    if (c.m_onEnableCalled || c.m_destroyed) return;
    c.m_onEnableCalled = true;
    // A class without steps has no first frame to wait for; most of a scene's components are such.
    if (!c.m_started && !c.m_startQueued && c.m_type->steps) {
        c.m_startQueued = true;
        m_startQueue.push_back(&c);
    }
    guarded(&c, "onEnable", [&] { c.onEnable(); });
}

void Runtime::disableComponent(Component& c) {
    if (!c.m_onEnableCalled) return;
    c.m_onEnableCalled = false;
    guarded(&c, "onDisable", [&] { c.onDisable(); });
}

void Runtime::setActive(GameObject& object, bool active) {
    if (object.m_activeSelf == active) return;
    object.m_activeSelf = active;
    refreshActive(object);
}

void Runtime::setEnabled(Component& c, bool enabled) {
    if (c.m_enabled == enabled) return;
    c.m_enabled = enabled;
    // For an inactive object, or a component not yet awake, the flag is enough: activateTree reads
    // it when the time comes.
    if (!c.m_gameObject->m_activeInHierarchy || !c.m_awoken) return;
    if (enabled)
        enableComponent(c);
    else
        disableComponent(c);
}

GameObject* Runtime::instantiate(const Prefab& prefab, Transform* parent) {
    ObjectLoader loader(*this, prefab.path());
    GameObject* root = loader.buildTemplate(prefab, parent, m_activeScene.handle);
    if (root) place(*root);
    return root;
}

GameObject* Runtime::instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
    ObjectLoader loader(*this, prefab.path());
    GameObject* root = loader.buildTemplate(prefab, parent, m_activeScene.handle);
    if (!root) return nullptr;
    // Set before place(), so awake and onEnable already see the final position and rotation.
    root->transform().setPositionAndRotation(position, rotation);
    place(*root);
    return root;
}

// Marks and queues; the object lives on until processDestroys. A delay counts in scaled time, so
// it stands still while the time scale is zero.
void Runtime::destroy(GameObject& object, float delay) {
    if (delay > 0.0f) {
        m_timedDestroy.push_back({m_clock.time + delay, &object, object.life()});
        return;
    }
    object.m_destroyRequested = true;
    m_pendingDestroy.push_back(&object);
}

void Runtime::destroy(Component& component, float delay) {
    // The object keeps a direct pointer to its Transform, and walks of the hierarchy go through
    // it, so it may not go alone.
    if (&component == component.m_gameObject->m_transform) {
        Log::error("a Transform cannot be destroyed; destroy its object instead");
        return;
    }
    if (delay > 0.0f) {
        m_timedDestroy.push_back({m_clock.time + delay, &component, component.life()});
        return;
    }
    component.m_destroyRequested = true;
    m_pendingDestroy.push_back(&component);
}

void Runtime::dontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, starting from its root: unloadScene picks roots by scene handle and
    // destroyNow takes the children along, so a child could not be kept by itself.
    GameObject& root = object.transform().root().gameObject();
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->m_scene = 0;
        for (Transform* child : o->transform().children())
            stack.push_back(&child->gameObject());
    }
}

void Runtime::processDestroys() {
    std::erase_if(m_timedDestroy, [this](const TimedDestroy& t) {
        // A target that died before its time is dropped without touching its pointer; one that is
        // due joins the queue below.
        if (!t.life->target) return true;
        if (t.when > m_clock.time) return false;
        m_pendingDestroy.push_back(t.target);
        return true;
    });
    // Destroy steps may destroy more; keep going until nothing is pending.
    while (!m_pendingDestroy.empty()) {
        // The queue is emptied into a batch because destroy steps may add to it. The batch holds
        // Life handles, so a target whose memory has gone by its turn reads as null and is
        // skipped.
        std::vector<std::shared_ptr<detail::Life>> batch;
        for (Object* target : m_pendingDestroy)
            batch.push_back(target->life());
        m_pendingDestroy.clear();
        for (auto& life : batch) {
            if (!life->target) continue;
            // The queue is filled with objects and components alone, so whatever is not a
            // GameObject can be cast to Component.
            if (auto* object = dynamic_cast<GameObject*>(life->target))
                destroyNow(*object);
            else
                destroyNow(static_cast<Component&>(*life->target));
        }
    }
}

// Runs onDisable, then onDestroy, with the component still unmarked and its object still in
// memory. A component that never awoke gets no onDestroy. The memory waits for collectGarbage.
void Runtime::destroyNow(Component& c) {
    if (c.m_destroyed) return;
    disableComponent(c);
    if (c.m_awoken) guarded(&c, "onDestroy", [&] { c.onDestroy(); });
    c.m_destroyed = true;
    m_index.destroyed(c);
    m_timers.cancel(c);
    m_routines.stopAll(c);
    sweepLater(*c.m_gameObject);
}

void Runtime::destroyNow(GameObject& object) {
    if (object.m_destroyed) return;
    // Marked first, so a destroy step that leads back to this object returns at once. The active
    // flag is cleared directly, since destroying each component runs its onDisable and stops its
    // routines anyway.
    object.m_destroyed = true;
    object.m_activeInHierarchy = false;
    for (std::size_t i = 0; i < object.m_components.size(); ++i)
        destroyNow(*object.m_components[i]);
    for (std::size_t i = 0; i < object.transform().children().size(); ++i) {
        destroyNow(object.transform().children()[i]->gameObject());
    }
}

void Runtime::sweepLater(GameObject& object) {
    // The flag keeps an object in the queue once, however many of its components die.
    if (object.m_sweepQueued) return;
    object.m_sweepQueued = true;
    m_toSweep.push_back(&object);
}

// Visits only what died: a pass over the whole world would read every object's memory.
void Runtime::collectGarbage() {
    if (m_toSweep.empty()) return;
    auto dead = [](Component* c) { return c->m_destroyed; };
    // These lists hold raw pointers, so the dead leave them before their memory is freed further
    // down.
    std::erase_if(m_startQueue, dead);
    std::erase_if(m_updates, dead);
    std::erase_if(m_fixedUpdates, dead);
    std::erase_if(m_lateUpdates, dead);
    m_index.removeDestroyed();
    bool objectsDied = false;
    for (GameObject* object : std::exchange(m_toSweep, {})) {
        object->m_sweepQueued = false;
        if (object->m_destroyed) {
            objectsDied = true;
            Transform* parent = object->transform().parent();
            // Needed when the parent lives on, as its list of children would otherwise keep a
            // freed Transform. A destroyed parent is going as well.
            if (parent && !parent->gameObject().m_destroyed) object->transform().detachFromParent();
            continue;
        }
        // Lone components: keep the Transform first and the order of the rest.
        std::erase_if(object->m_components,
                      [](const std::unique_ptr<Component>& c) { return c->m_destroyed; });
    }
    if (objectsDied)
        std::erase_if(m_objects,
                      [](const std::unique_ptr<GameObject>& object) { return object->m_destroyed; });
}

// Walks the objects in order of creation, so the oldest match is returned; null if there is none.
GameObject* Runtime::find(const std::string& name) const {
    for (auto& object : m_objects) {
        if (visible(*object, false) && object->name() == name) return object.get();
    }
    return nullptr;
}

GameObject* Runtime::findWithTag(const std::string& tag) const {
    for (auto& object : m_objects) {
        if (visible(*object, false) && object->compareTag(tag)) return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> Runtime::findGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    for (auto& object : m_objects) {
        if (visible(*object, false) && object->compareTag(tag)) found.push_back(object.get());
    }
    return found;
}

// Scenes -----------------------------------------------------------------------------------

void Runtime::loadScene(const std::string& name) {
    // The switch waits for the start of the next frame, and a second request made before then
    // replaces the first.
    if (checkSceneRequest(name)) m_pendingScene = request(name, nullptr);
}

std::shared_ptr<AsyncOperation> Runtime::loadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (checkSceneRequest(name)) m_asyncLoads.push_back(request(name, operation));
    return operation;
}

Runtime::PendingScene Runtime::request(const std::string& name,
                                       std::shared_ptr<AsyncOperation> operation) const {
    return {name, std::move(operation),
            std::make_unique<SceneFile>(ObjectLoader::scenePath(*this, name), m_resources->root(),
                                        m_resources->loadedPaths(), *m_reader)};
}

// A request for a scene the game does not have fails when it is made.
bool Runtime::checkSceneRequest(const std::string& name) const {
    if (ObjectLoader::sceneExists(*this, name)) return true;
    Log::error(fmt::format("scene '{}' is not among the game's scenes", name));
    return false;
}

// Works on the front of the queue alone, so loads complete in the order they were asked for, and
// one waiting for permission holds back those behind it.
void Runtime::advanceAsyncLoads() {
    if (m_asyncLoads.empty()) return;
    PendingScene& load = m_asyncLoads.front();
    AsyncOperation& operation = *load.operation;
    // Building goes on, a few objects a frame, for as long as the load stays in the queue, even
    // while it waits to be allowed in.
    if (operation.m_framesLeft < kFramesBuilding) {
        if (!load.build) beginBuild(load);
        load.build->buildSome(kObjectsBuiltPerFrame);
    }
    if (operation.m_framesLeft > 0) {
        --operation.m_framesLeft;
        // With 2 frames left this gives 0.3, with 1 left 0.6 and with none 0.9, where it stays
        // until completePendingLoad sets 1.
        operation.m_progress = 0.9f * float(3 - operation.m_framesLeft) / 3.0f;
        return;
    }
    if (!operation.allowSceneActivation) return;
    m_pendingScene = std::move(m_asyncLoads.front());
    // load refers to this entry, so it must not be used after the erase.
    m_asyncLoads.erase(m_asyncLoads.begin());
}

// Switches within the call, not at the next frame. False means the build failed and the old scene
// is still the active one.
bool Runtime::loadSceneNow(const std::string& name) {
    makeCurrent();
    PendingScene load{name, nullptr, std::make_unique<SceneFile>(ObjectLoader::scenePath(*this, name))};
    return switchScene(load);
}

void Runtime::beginBuild(PendingScene& load) {
    // The handle is drawn before anything is built, so that discardUnplaced can find this load's
    // objects if the build fails.
    load.handle = m_nextSceneHandle++;
    load.build = std::make_unique<ObjectLoader>(*this, ObjectLoader::scenePath(*this, load.name).string());
    load.build->beginScene(load.name, *load.file, load.handle);
}

bool Runtime::switchScene(PendingScene& load) {
    Log::flushRepeats(); // the scene that ends, or the attempt before, has its counts written
    if (!load.build) beginBuild(load);
    std::vector<GameObject*> roots;
    // The old scene still stands while the new one is finished, so a failed build returns with
    // nothing unloaded.
    bool built = load.build->finishScene(roots);
    // The build is done with the document, which goes before the creation steps: the nodes
    // freed on this thread are gathered up by the allocator within the load, not at the next
    // frame's first large request (about a million instructions after the house).
    load.build.reset();
    SceneFile::release(std::move(load.file));
    if (!built) {
        discardUnplaced(load.handle);
        return false;
    }
    Scene old = m_activeScene;
    if (old.isLoaded) {
        unloadScene(old.handle);
        // The listeners get a copy that already says the scene is not loaded.
        old.isLoaded = false;
        sceneUnloaded.raise(old);
    }
    // What the old scene stored, to its last destruction step, is on the disk before the new one runs.
    if (m_files) m_files->flush();
    // Set before the hooks and creation steps, so that objects they create belong to the new scene
    // and not to the one just unloaded.
    m_activeScene = {load.handle, load.name, true};
    if (!m_startupDone) {
        m_startupDone = true;
        for (auto& hook : m_startupHooks)
            hook();
    }
    // The whole scene is placed before any creation step, so a step can find any of its objects.
    for (GameObject* root : roots)
        markPlaced(*root);
    for (GameObject* root : roots)
        refreshActive(*root);
    eachSystem(&System::sceneLoaded);
    sceneLoaded.raise(m_activeScene);
    return true;
}

// Destroys the placed trees of one scene. Objects kept by dontDestroyOnLoad carry another handle
// and stay, as does the scene that has been built but not placed.
void Runtime::unloadScene(int handle) {
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        GameObject& object = *m_objects[i];
        if (object.m_scene == handle && object.m_placed && !object.transform().parent()) destroyNow(object);
    }
    // Also carries out destroys that were still queued or were asked for by the last steps, so
    // none is left over for the new scene.
    processDestroys();
    collectGarbage();
}

void Runtime::discardUnplaced(int handle) {
    // A scene that failed to build never ran a step; its objects just go.
    for (auto& object : m_objects) {
        if (object->m_scene == handle && !object->m_placed) {
            object->m_destroyed = true;
            for (auto& c : object->m_components) {
                c->m_destroyed = true;
                // The index learned of each component when it was added, so it must be told even
                // though destroyNow is not used here.
                m_index.destroyed(*c);
            }
            sweepLater(*object);
        }
    }
    collectGarbage();
}

// Facades ----------------------------------------------------------------------------------

GameObject* instantiate(const Prefab& prefab, Transform* parent) {
    // These free functions let component code work without holding a runtime. They need one to be
    // current: without it, current() logs an exception and aborts.
    return Runtime::current().instantiate(prefab, parent);
}
GameObject* instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Runtime::current().instantiate(prefab, position, rotation, parent);
}
void destroy(GameObject& object, float delay) {
    Runtime::current().destroy(object, delay);
}
void destroy(Component& component, float delay) {
    Runtime::current().destroy(component, delay);
}
void dontDestroyOnLoad(GameObject& object) {
    Runtime::current().dontDestroyOnLoad(object);
}

} // namespace engine
