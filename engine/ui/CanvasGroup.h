#pragma once
// Fades and gates a UI subtree. Nested groups multiply their alpha and AND their flags up
// to the first group that ignores its parents; a disabled group counts for nothing.
#include "engine/core/Component.h"

namespace engine {

template <class T> class Reflector;
class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true; // false: pointers pass through to what lies below
    bool ignoreParentGroups = false;

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the groups on object and its ancestors make of it.
    static State stateOf(const GameObject& object);

    static void reflect(Reflector<CanvasGroup>& r);
};

} // namespace engine
