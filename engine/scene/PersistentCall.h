#pragma once
// A list of calls set in data, such as a button's onClick: each names a target object, a
// component type on it and a method from that type's reflect, with an optional argument.
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;

struct PersistentCall {
    Ref<GameObject> target;
    const TypeInfo* type = nullptr;
    std::string method;
    MethodArg arg;
    bool dynamic = false; // takes the value the event is raised with instead of arg
};

class PersistentCalls {
public:
    void invoke(const MethodArg& value = {}) const;
    bool empty() const { return calls.empty(); }

    std::vector<PersistentCall> calls;
};

} // namespace engine
