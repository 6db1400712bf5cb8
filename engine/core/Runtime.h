#pragma once
// One running game: its objects, its clock, its frame loop and its scenes. Game code
// reaches the current runtime through the static facades (Time, SceneManager, ...).
#include "engine/core/ComponentIndex.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/System.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/time/TimerQueue.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Prefab;
class ResourceCache;
class PlayerPrefsStore;
class FileWriter;
class ObjectLoader;
class SceneFile;
class Worker;

struct RuntimeOptions {
    // The game's data: scenes/, Resources/ and ProjectSettings.json.
    std::filesystem::path dataRoot = SEXTAHORA_DATA_DIR;
    // Where preferences and save files live; empty: the user's XDG data folder.
    std::filesystem::path persistentDataPath;
    bool developmentBuild = false;
    // Variants of scenes: a scene's name -> the file of scenes/ (without ".json") that loads
    // in its place, under the scene's own name. {"EscenaJuego", "EscenaJuegoHalloween"} loads
    // scenes/EscenaJuegoHalloween.json whenever "EscenaJuego" is asked for.
    std::map<std::string, std::string> sceneVariants;
};

struct Scene {
    int handle = -1;
    std::string name;
    bool isLoaded = false;
};

// A scene loading over frames; it completes at the end of a frame, like a single load.
class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool allowSceneActivation = true;
    Wait operator co_await() const {
        return waitUntil([this] { return m_done; });
    }

private:
    friend class Runtime;
    float m_progress = 0.0f;
    bool m_done = false;
    int m_framesLeft = 3;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime the static facades use: the newest one alive, or the one made current.
    static Runtime& current();
    static bool hasCurrent();
    void makeCurrent();

    // One frame in the engine's order; unscaledDelta is the real time since the last frame.
    void frame(float unscaledDelta);
    // Destroys every object, persistent ones too, and forgets the scenes, so the next load
    // is a first one (its start-up hooks run again); systems and caches stay. For a process
    // that runs many short games in one runtime (the fuzz targets).
    void reset();

    Clock& clock() { return m_clock; }
    const Clock& clock() const { return m_clock; }
    const RuntimeOptions& options() const { return m_options; }
    ProjectSettings& settings() { return m_settings; }
    ResourceCache& resources() { return *m_resources; }
    PlayerPrefsStore& prefs();
    // Writes the preferences, the save files and the navigation cache off the main thread;
    // flushed at every scene change and when the runtime ends.
    FileWriter& files();
    TimerQueue& timers() { return m_timers; }
    RoutineScheduler& routines() { return m_routines; }
    const std::filesystem::path& persistentDataPath() const { return m_persistentDataPath; }

    // Objects ------------------------------------------------------------------------------
    // A new active object at the origin of the active scene.
    GameObject& createObject(std::string name = "GameObject");
    // A copy of the template; creation steps run before this returns. Null on bad data.
    GameObject* instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject* instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // Takes effect at the end of the frame (or delay seconds of scaled time later).
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component, float delay = 0.0f);
    void dontDestroyOnLoad(GameObject& object);

    // Objects in creation order, persistent ones included.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }
    // Looked up in the index of components by class, so a find costs the objects of the
    // classes that cast to T, not the whole world.
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        return m_index.first<T>(Findable{includeInactive});
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        return m_index.all<T>(Findable{includeInactive});
    }
    GameObject* find(const std::string& name) const;
    std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag) const;
    // The first of findGameObjectsWithTag, or null; it stops at the first it meets.
    GameObject* findWithTag(const std::string& tag) const;

    // Scenes --------------------------------------------------------------------------------
    const Scene& activeScene() const { return m_activeScene; }
    // Loads data/scenes/<name>.json at once: unloads the current scene, runs the start-up
    // hooks on the first load, then the creation steps. False (and logged) on bad data.
    bool loadSceneNow(const std::string& name);
    // Replaces the active scene at the start of the next frame.
    void loadScene(const std::string& name);
    // Builds the scene's objects a share a frame in the load's last frames, unplaced (no
    // find or step sees them), and completes like loadScene once allowed to activate.
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    // Whether a load has begun building a scene's objects and has not yet completed: the
    // frames that carry a load's work are these and the one it completes in.
    bool buildingScene() const {
        return (m_pendingScene && m_pendingScene->build) ||
               (!m_asyncLoads.empty() && m_asyncLoads.front().build);
    }
    Event<const Scene&> sceneLoaded;
    Event<const Scene&> sceneUnloaded;
    // Runs once, after the first scene is read and before its creation steps.
    void addStartupHook(std::function<void()> hook) { m_startupHooks.push_back(std::move(hook)); }

    // Systems -------------------------------------------------------------------------------
    template <class S> S& system() {
        std::size_t slot = systemSlot<S>();
        if (slot < m_systemSlots.size() && m_systemSlots[slot]) return static_cast<S&>(*m_systemSlots[slot]);
        auto created = std::make_unique<S>(*this);
        S& s = *created;
        if (slot >= m_systemSlots.size()) m_systemSlots.resize(slot + 1, nullptr);
        m_systemSlots[slot] = created.get();
        m_systems.push_back(std::move(created));
        return s;
    }
    template <class S> S* findSystem() const {
        std::size_t slot = systemSlot<S>();
        return slot < m_systemSlots.size() ? static_cast<S*>(m_systemSlots[slot]) : nullptr;
    }

    void quit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

private:
    friend class GameObject;
    friend class Component;
    friend class ObjectLoader;

    struct PendingScene {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        std::unique_ptr<SceneFile> file;     // read on a worker from the request on
        std::unique_ptr<ObjectLoader> build; // its objects, built from the file once begun
        int handle = 0;
    };
    // An asynchronous load builds this many of its objects in each of its last two frames
    // before the switch, so the frame that switches has little left to build (the house has
    // 848). Its reader has had two frames by then (about 33 ms at 60 frames a second; the
    // house's takes about 17 ms here), so the build seldom waits for it.
    static constexpr std::size_t kObjectsBuiltPerFrame = 450;
    static constexpr int kFramesBuilding = 2;
    struct TimedDestroy {
        double when;
        Object* target;
        std::shared_ptr<detail::Life> life;
    };

    static bool visible(const GameObject& object, bool includeInactive) {
        return object.m_placed && (includeInactive || object.activeByFlags());
    }
    // Accepts the components whose objects a find may return.
    struct Findable {
        bool includeInactive;
        bool operator()(const Component& c) const { return visible(c.gameObject(), includeInactive); }
    };

    // Lifecycle (called by GameObject and Component).
    GameObject& newObject(std::string name, int scene);
    Component& addComponent(GameObject& object, const TypeInfo& type);
    void place(GameObject& root);
    void markPlaced(GameObject& root);
    void activateTree(GameObject& object);
    void deactivateTree(GameObject& object);
    void awaken(Component& component);
    void enableComponent(Component& component);
    void disableComponent(Component& component);
    void setActive(GameObject& object, bool active);
    void setEnabled(Component& component, bool enabled);
    void refreshActive(GameObject& object);

    void destroyEverything();
    void flushStarts();
    bool destroyRequested(const Component& component) const;
    void fixedStep();
    void eachSystem(void (System::*hook)());
    void runUpdates(std::vector<Component*>& list, void (Component::*step)(), const char* name);
    void endOfFrame();
    void processDestroys();
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);
    void sweepLater(GameObject& object);
    void collectGarbage();
    void unloadScene(int handle);
    void discardUnplaced(int handle);
    bool checkSceneRequest(const std::string& name) const;
    PendingScene request(const std::string& name, std::shared_ptr<AsyncOperation> operation) const;
    void advanceAsyncLoads();
    void completePendingLoad();
    void beginBuild(PendingScene& load);
    bool switchScene(PendingScene& load);
    static std::size_t nextSystemSlot();
    template <class S> static std::size_t systemSlot() {
        static const std::size_t slot = nextSystemSlot();
        return slot;
    }

    RuntimeOptions m_options;
    std::filesystem::path m_persistentDataPath;
    Runtime* m_previous = nullptr;
    Clock m_clock;
    ProjectSettings m_settings;
    TimerQueue m_timers;
    RoutineScheduler m_routines{m_clock};
    std::unique_ptr<ResourceCache> m_resources;
    std::unique_ptr<FileWriter> m_files; // outlives the stores that write through it
    std::unique_ptr<PlayerPrefsStore> m_prefs;
    std::unique_ptr<Worker> m_reader; // its thread reads the resources' hint: it stops first

    std::vector<std::unique_ptr<GameObject>> m_objects;
    unsigned long m_nextObjectSerial = 1;
    // Finds are const, yet meeting a new type adds its entry.
    mutable ComponentIndex m_index;
    std::vector<Component*> m_startQueue;
    std::vector<Component*> m_updates;
    std::vector<Component*> m_fixedUpdates;
    std::vector<Component*> m_lateUpdates;
    std::vector<Object*> m_pendingDestroy;
    std::vector<TimedDestroy> m_timedDestroy;
    std::vector<GameObject*> m_toSweep; // dead, or holding dead components

    Scene m_activeScene;
    int m_nextSceneHandle = 1;
    std::optional<PendingScene> m_pendingScene;
    std::vector<PendingScene> m_asyncLoads;
    std::vector<std::function<void()>> m_startupHooks;
    bool m_startupDone = false;

    std::vector<std::unique_ptr<System>> m_systems;
    // Each system type's slot, numbered as the process first asks for the type: a lookup
    // is an index, not a hash of the type's name.
    std::vector<System*> m_systemSlots;
    bool m_quitRequested = false;
};

// Object functions (instantiate, destroy, finds) on the current runtime, so components call
// them without holding their runtime.
GameObject* instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
void destroy(GameObject& object, float delay = 0.0f);
void destroy(Component& component, float delay = 0.0f);
void dontDestroyOnLoad(GameObject& object);
template <class T> T* findObjectOfType(bool includeInactive = false) {
    return Runtime::current().findObjectOfType<T>(includeInactive);
}
template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    return Runtime::current().findObjectsOfType<T>(includeInactive);
}

} // namespace engine
