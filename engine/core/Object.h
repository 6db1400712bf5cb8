#pragma once
// The base of everything the runtime owns, and Ref<T>, the weak handle to it that reads
// as null once its target is destroyed ("destroyed equals none").
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Object;

namespace detail {
// Shared between an object and the handles to it; the object clears it when it dies.
struct Life {
    Object* target;
};
} // namespace detail

class Object {
public:
    Object() : m_life(std::make_shared<detail::Life>(detail::Life{this})) {}
    virtual ~Object() { m_life->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<detail::Life>& life() const { return m_life; }

private:
    std::shared_ptr<detail::Life> m_life;
};

// Using a Ref that reads as none (->, *) throws this instead of crashing. The runtime
// catches it around each step and callback it runs on a component, logs one error naming
// the object, the component and the step, skips the rest of that step, and goes on.
class NullReference : public std::exception {
public:
    // Every such error begins with it, so tests can fail on any.
    static constexpr std::string_view kLogPrefix = "null reference";
    const char* what() const noexcept override { return "a reference that is none was used"; }
};
[[noreturn]] void throwNullReference();
void reportNullReference(const Object* owner, const char* step, std::string_view name);

// Runs one step or callback of owner (a component, an object or none); a NullReference
// thrown inside it is logged as the owner's fault in that step (and named method). The
// step is a plain literal: nothing is measured or copied unless it is reported.
template <class F> void guarded(const Object* owner, const char* step, F&& f, std::string_view name = {}) {
    try {
        f();
    } catch (const NullReference&) {
        reportNullReference(owner, step, name);
    }
}

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { reset(other.get()); }

    T* get() const { return m_life && m_life->target ? m_target : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (!target) [[unlikely]]
            throwNullReference();
        return *target;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset(T* target = nullptr) {
        m_target = target;
        m_life = target ? static_cast<const Object*>(target)->life() : nullptr;
    }

private:
    T* m_target = nullptr;
    std::shared_ptr<detail::Life> m_life;
};

} // namespace engine
