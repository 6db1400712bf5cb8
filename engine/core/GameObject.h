#pragma once
// A scene object: a name, a tag, a layer, an active flag and its components, the first of
// which is always its Transform.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Runtime;

class GameObject : public Object {
public:
    GameObject(Runtime& runtime, std::string name);
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag);
    bool compareTag(const std::string& tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void setLayer(int layer) {
        m_layer = layer;
        m_transform->tellWatches(); // the physics world reads layers when told
    }
    bool isStatic() const { return m_static; }
    void setStatic(bool value) { m_static = value; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Active by its own flag and its parents'. Finds use it, so a creation step sees the objects
    // that the same activation or scene load has yet to wake.
    bool activeByFlags() const {
        for (const Transform* t = m_transform; t; t = t->parent())
            if (!t->gameObject().m_activeSelf) return false;
        return true;
    }
    // Activation runs creation and enable steps synchronously; deactivation runs disable
    // steps and stops the routines of the whole subtree.
    void setActive(bool active);

    Transform& transform() const { return *m_transform; }
    Runtime& runtime() const { return *m_runtime; }
    // 0 for the persistent objects, else the loaded scene's handle.
    int sceneHandle() const { return m_scene; }

    template <class T> T& addComponent() { return static_cast<T&>(addComponent(TypeRegistry::of<T>())); }
    Component& addComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    template <class T> T* getComponent() const {
        for (auto& c : m_components) {
            if (!c->destroyed() && castsTo<T>(*c)) return cast<T>(c.get());
        }
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> found;
        collect(found);
        return found;
    }
    // This object first, then its descendants in hierarchy order.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeByFlags()) return nullptr;
        if (T* own = getComponent<T>()) return own;
        for (Transform* child : m_transform->children()) {
            if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then its ancestors.
    template <class T> T* getComponentInParent() const {
        for (Transform* t = m_transform; t; t = t->parent()) {
            if (T* found = t->gameObject().getComponent<T>()) return found;
        }
        return nullptr;
    }

private:
    friend class Runtime;
    friend class Transform;
    friend class ObjectLoader;
    friend class ComponentIndex;
    template <class T> void collect(std::vector<T*>& found) const {
        for (auto& c : m_components) {
            if (!c->destroyed() && castsTo<T>(*c)) found.push_back(cast<T>(c.get()));
        }
    }
    // Whether a component's class casts to T: a dynamic_cast the first time each thread meets
    // the class, then a read by the class's index.
    template <class T> static bool castsTo(const Component& c) {
        thread_local std::vector<signed char> known; // by class index: 0 not asked, 1 yes, -1 no
        std::size_t index = c.type().index;
        if (index >= known.size()) known.resize(index + 1, 0);
        if (!known[index]) known[index] = dynamic_cast<const T*>(&c) ? 1 : -1;
        return known[index] > 0;
    }
    template <class T> static T* cast(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    template <class T> void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeByFlags()) return;
        collect(found);
        for (Transform* child : m_transform->children())
            child->gameObject().collectInChildren(found, includeInactive);
    }
    void parentChanged();

    Runtime* m_runtime;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_static = false;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false; // set by the runtime once the object is placed
    bool m_destroyed = false;
    bool m_destroyRequested = false;
    bool m_placed = false; // lifecycle runs only once the runtime has placed the object
    bool m_sweepQueued = false;
    int m_scene = 0;
    unsigned long m_serial = 0; // creation order, which finds keep
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T> T* Component::getComponent() const {
    return m_gameObject->getComponent<T>();
}

} // namespace engine
