/*
 * Passes component calls on to the game object and, through it, to the runtime, which keeps the
 * timers and routines. Calls that start something by name look it up among the type's methods
 * first and log an error when it can't be used; calls that cancel, stop or ask pass the name
 * straight on. Apart from the null reference helpers, everything here needs m_gameObject to be
 * set, since it is followed without a check.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void throwNullReference() {
    throw NullReference();
}

// A null owner, or one that is neither a component nor a game object, fails both casts and is
// reported as "no object".
void reportNullReference(const Object* owner, const char* step, std::string_view name) {
    std::string where = "no object";
    if (auto* component = dynamic_cast<const Component*>(owner))
        where = fmt::format("{} of '{}'", component->type().name, component->name());
    else if (auto* object = dynamic_cast<const GameObject*>(owner))
        where = fmt::format("'{}'", object->name());
    if (name.empty())
        Log::error(fmt::format("{} in {}, {}", NullReference::kLogPrefix, where, step));
    else
        Log::error(fmt::format("{} in {}, {} '{}'", NullReference::kLogPrefix, where, step, name));
}

Transform& Component::transform() const {
    return m_gameObject->transform();
}
const std::string& Component::name() const {
    return m_gameObject->name();
}
// Doesn't write m_enabled itself: the runtime gets the request and, as a friend, can reach the
// flag.
void Component::setEnabled(bool enabled) {
    m_gameObject->runtime().setEnabled(*this, enabled);
}
bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject->activeInHierarchy();
}
bool Component::compareTag(const std::string& tag) const {
    return m_gameObject->compareTag(tag);
}

// A rate of 0 asks for no repeat. A negative rate given to invokeRepeating is raised to 0 and so
// ends up the same as this call.
void Behaviour::invoke(const std::string& method, float delay) {
    invokeRepeating(method, delay, 0.0f);
}

void Behaviour::invokeRepeating(const std::string& method, float delay, float rate) {
    Runtime& runtime = gameObject().runtime();
    const MethodInfo* info = type().findMethod(method);
    if (!info || !info->call) {
        Log::error(fmt::format("Trying to Invoke method: {}.{} couldn't be called.", type().name, method));
        return;
    }
    // The timer takes a point on the runtime's clock, not a delay: at time 12.5 a delay of 2 gives
    // 14.5, and a delay of -1 gives 12.5.
    runtime.timers().schedule(*this, *info, runtime.clock().time + std::max(0.0f, delay),
                              std::max(0.0f, rate));
}

void Behaviour::cancelInvoke() {
    gameObject().runtime().timers().cancel(*this);
}
void Behaviour::cancelInvoke(const std::string& method) {
    gameObject().runtime().timers().cancel(*this, method);
}
bool Behaviour::isInvoking() const {
    return gameObject().runtime().timers().pending(*this);
}
bool Behaviour::isInvoking(const std::string& method) const {
    return gameObject().runtime().timers().pending(*this, method);
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    // Only the object's active state counts, so a disabled behaviour on an active object can still
    // start routines.
    if (!gameObject().activeInHierarchy()) {
        Log::error(
            fmt::format("Coroutine couldn't be started because the game object '{}' is inactive!", name()));
        return {};
    }
    return gameObject().runtime().routines().start(*this, std::move(routine));
}

RoutineHandle Behaviour::startRoutine(const std::string& method) {
    const MethodInfo* info = type().findMethod(method);
    // Checked before the active state, so a wrong name is reported as such on an inactive object
    // too.
    if (!info || !info->routine) {
        Log::error(
            fmt::format("Coroutine '{}' couldn't be started: {} has no such routine", method, type().name));
        return {};
    }
    if (!gameObject().activeInHierarchy()) {
        Log::error(
            fmt::format("Coroutine couldn't be started because the game object '{}' is inactive!", name()));
        return {};
    }
    // The routine is created only after both checks have passed. monostate stands for no argument,
    // and the name goes along so that stopRoutine can later find the routine by it.
    return gameObject().runtime().routines().start(*this, info->routine(*this, std::monostate{}), method);
}

void Behaviour::stopRoutine(const RoutineHandle& handle) {
    gameObject().runtime().routines().stop(handle);
}
void Behaviour::stopRoutine(const std::string& method) {
    gameObject().runtime().routines().stopNamed(*this, method);
}
void Behaviour::stopAllRoutines() {
    gameObject().runtime().routines().stopAll(*this);
}

} // namespace engine
