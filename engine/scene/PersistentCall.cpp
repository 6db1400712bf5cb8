/*
 * Runs the calls of a list in order: each finds its component on the target by type and its method
 * by name, then runs it under guarded or starts it as a routine.
 */
#include "engine/scene/PersistentCall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void PersistentCalls::invoke(const MethodArg& value) const {
    for (const PersistentCall& call : calls) {
        GameObject* target = call.target.get();
        if (!target) continue; // its object is gone: nothing to call
        Component* component = nullptr;
        for (auto& c : target->components()) {
            // Types match by the address of their TypeInfo, and the first live component of that
            // type takes the call.
            if (&c->type() == call.type && !c->destroyed()) {
                component = c.get();
                break;
            }
        }
        const MethodInfo* method = call.type->findMethod(call.method);
        if (!component || !method) {
            Log::error(
                fmt::format("{} has no {} to call {} on", target->name(), call.type->name, call.method));
            continue;
        }
        const MethodArg& arg = call.dynamic ? value : call.arg;
        // A method without a direct call is a routine, which needs a Behaviour to run it.
        if (method->call)
            guarded(
                component, "UI call", [&] { method->call(*component, arg); }, call.method);
        else if (Behaviour* behaviour = dynamic_cast<Behaviour*>(component)) {
            behaviour->startRoutine(method->routine(*component, arg));
        }
    }
}

} // namespace engine
