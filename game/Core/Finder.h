#pragma once
// Looks up live objects by type among the loaded scenes and the persistent objects.
#include "engine/core/Runtime.h"

#include <vector>

namespace BrevantGames::Core {

class Finder {
public:
    // Any one active object of type T, or null; which one, when there are several, is not fixed.
    template <class T> static T* AnyByType() { return engine::findObjectOfType<T>(); }
    // Every active object of type T; inactive ones are left out.
    template <class T> static std::vector<T*> AllByType() { return engine::findObjectsOfType<T>(); }
};

} // namespace BrevantGames::Core
