#pragma once
// Base of the per-scene singletons: the first instance stays until its scene unloads, and
// while it lives the whole object of a newcomer is destroyed.
#include "engine/core/Runtime.h"

template <class T> class UniqueSingleton : public engine::Behaviour {
public:
    // The registered instance, or null (also once its scene has unloaded).
    static T* Instance() { return m_Instance.get(); }

    // Each subclass registers itself here in its creation step.
    static void Instance(T* value) {
        if (!m_Instance)
            m_Instance = value;
        else if (m_Instance != value)
            value->gameObject().runtime().destroy(value->gameObject());
    }

private:
    static inline engine::Ref<T> m_Instance;
};
