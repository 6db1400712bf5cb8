#pragma once
// Components live on game objects. The runtime calls their steps in the order of the
// frame; a class overrides only the steps it needs.
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

#include <string>

namespace engine {

class GameObject;
class Transform;
class Runtime;
class Collider;
struct Collision;
struct ControllerColliderHit;
struct TypeInfo;

class Component : public Object {
public:
    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    const TypeInfo& type() const { return *m_type; }
    const std::string& name() const;

    // Creation step: once, when the object is first active.
    virtual void awake() {}
    virtual void onEnable() {}
    // First-frame step: once, before the first per-frame step, while enabled.
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onControllerColliderHit(const ControllerColliderHit&) {}

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return m_destroyed; }

    template <class T> T* getComponent() const;
    bool compareTag(const std::string& tag) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    friend class ObjectLoader;
    friend class ComponentIndex;
    template <class T> friend struct ComponentFactory;

    GameObject* m_gameObject = nullptr;
    const TypeInfo* m_type = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_onEnableCalled = false; // pairs onEnable with onDisable
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyed = false;
    bool m_destroyRequested = false; // takes no more steps until its destruction
    unsigned long m_serial = 0;      // creation order, which finds keep among an object's components
};

// A component with timers by method name and routines. Both belong to it: destruction
// cancels its timers; deactivating its object stops its routines, disabling it does not.
class Behaviour : public Component {
public:
    void invoke(const std::string& method, float delay);
    void invokeRepeating(const std::string& method, float delay, float rate);
    void cancelInvoke();
    void cancelInvoke(const std::string& method);
    bool isInvoking() const;
    bool isInvoking(const std::string& method) const;

    // Runs the routine at once up to its first wait. Null if the object is inactive.
    RoutineHandle startRoutine(Routine routine);
    // Starts a routine method declared in reflect, by name, with an optional argument.
    RoutineHandle startRoutine(const std::string& method);
    void stopRoutine(const RoutineHandle& handle);
    void stopRoutine(const std::string& method);
    void stopAllRoutines();
};

} // namespace engine
