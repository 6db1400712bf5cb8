#pragma once
// Base of the persistent services: the first instance to register stays for the whole run,
// and the whole object of any later copy is destroyed.
#include "engine/core/Runtime.h"

// The rule itself, for the classes that apply it to a field of their own: a first live
// instance is kept in slot and survives every scene change; a later one's whole object is
// destroyed at the end of the frame (its creation step still runs to its end).
template <class T> void keepFirstInstance(engine::Ref<T>& slot, T* newcomer) {
    engine::Runtime& runtime = newcomer->gameObject().runtime();
    if (!slot) {
        slot = newcomer;
        runtime.dontDestroyOnLoad(newcomer->gameObject());
    } else if (slot != newcomer) {
        runtime.destroy(newcomer->gameObject());
    }
}

template <class T> class PersistentUniqueSingleton : public engine::Behaviour {
public:
    // The registered instance, or null; never searches and never creates one.
    static T* Instance() { return m_Instance.get(); }
    // Each subclass registers itself here in its creation step.
    static void Instance(T* value) { keepFirstInstance(m_Instance, value); }
    static bool IsNull() { return !m_Instance; }

private:
    static inline engine::Ref<T> m_Instance;
};
