/*
 * Builds a game object around its Transform and handles the changes that need more than a field
 * write. Activation and new components are passed to the runtime, while a tag is checked against
 * its settings first.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// The Transform is linked to its object and type by hand here, without the runtime's addComponent.
// m_transform stays valid as the vector grows, because only the owning pointers move.
GameObject::GameObject(Runtime& runtime, std::string name) : m_runtime(&runtime), m_name(std::move(name)) {
    const TypeInfo& transformType = TypeRegistry::of<Transform>();
    m_components.push_back(transformType.create());
    m_transform = static_cast<Transform*>(m_components.back().get());
    m_transform->m_gameObject = this;
    m_transform->m_type = &transformType;
}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
    // An undefined tag is logged and the old one stays.
    if (!m_runtime->settings().hasTag(tag)) {
        Log::error(fmt::format("Tag: {} is not defined (object {})", tag, m_name));
        return;
    }
    m_tag = std::move(tag);
}

void GameObject::setActive(bool active) {
    m_runtime->setActive(*this, active);
}

Component& GameObject::addComponent(const TypeInfo& type) {
    return m_runtime->addComponent(*this, type);
}

void GameObject::parentChanged() {
    Transform* parent = m_transform->parent();
    // An object that loses its parent keeps the scene it was in.
    int scene = parent ? parent->gameObject().m_scene : m_scene;
    // A subtree is always of its root's scene, so one that stays in its scene is done.
    std::vector<GameObject*> stack;
    if (scene != m_scene) stack.push_back(this);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->m_scene = scene;
        for (Transform* child : o->m_transform->children())
            stack.push_back(&child->gameObject());
    }
    // Before placement no lifecycle steps may run, so only the scene is updated.
    if (m_placed) m_runtime->refreshActive(*this);
}

} // namespace engine
