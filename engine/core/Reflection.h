#pragma once
// What a class tells the runtime about itself, once, in a static reflect(Reflector<T>&):
// its fields (set from data by name) and its named methods (for timers, animation
// events and UI events).
#include "engine/core/Codec.h"
#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

namespace engine {

// The argument of a method called by name; monostate means none.
using MethodArg = std::variant<std::monostate, int, float, std::string, bool>;

struct FieldInfo {
    std::string name;
    // object must be the address of the exact type whose Reflector made this entry, since it is
    // cast back from void* unchecked.
    std::function<void(void* object, const Json& value, LoadContext& context)> read;
};

// A method callable by name: a plain method, or a routine method that is started.
struct MethodInfo {
    std::string name;
    // One of these two is filled: method() sets call and routine() sets routine, leaving the other
    // empty.
    std::function<void(Component& target, const MethodArg& arg)> call;
    std::function<Routine(Component& target, const MethodArg& arg)> routine;
};

// Steps a component class overrides; the runtime schedules only those.
enum StepFlags : unsigned char { kStepStart = 1, kStepUpdate = 2, kStepFixedUpdate = 4, kStepLateUpdate = 8 };

// A class as the compiler records it, with its name's hash, so that comparing two is mostly
// comparing numbers.
struct ClassId {
    explicit ClassId(const std::type_info& info) : type(&info), hash(info.hash_code()) {}
    bool operator==(const ClassId& other) const { return hash == other.hash && *type == *other.type; }

    const std::type_info* type;
    std::size_t hash;
};

struct TypeInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    unsigned char steps = 0;
    std::function<std::unique_ptr<Component>()> create; // null for records and abstract classes
    void* (*fromComponent)(Component*) = nullptr;
    std::size_t index = 0; // dense, in the order the process registers classes
    // A component class and its bases, most derived first, where each inherits from one
    // public, non-virtual base; empty for a class of several bases, whose casts are asked of
    // an object.
    std::vector<ClassId> lineage;

    const FieldInfo* findField(const std::string& field) const;
    const MethodInfo* findMethod(const std::string& method) const;
};

void reportArgMismatch(const char* method);

template <class T> class Reflector {
public:
    explicit Reflector(TypeInfo& info) : m_info(info) {}

    template <class V> Reflector& field(const char* name, V T::*member) {
        m_info.fields.push_back({name, [member](void* object, const Json& value, LoadContext& context) {
                                     Codec<V>::read(value, static_cast<T*>(object)->*member, context);
                                 }});
        return *this;
    }

    // Takes in the fields and methods that the base class B declares.
    template <class B> Reflector& base() {
        // B describes itself into a scratch TypeInfo, whose entries are then adapted to T. Call
        // base() before adding methods that replace B's, because findMethod takes the last entry
        // of a name.
        TypeInfo baseInfo;
        Reflector<B> inner(baseInfo);
        B::reflect(inner);
        for (FieldInfo& f : baseInfo.fields) {
            m_info.fields.push_back(
                {f.name, [read = f.read](void* object, const Json& value, LoadContext& context) {
                     // Going through T* to B* adjusts the address when B lies at an offset inside
                     // T.
                     read(static_cast<B*>(static_cast<T*>(object)), value, context);
                 }});
        }
        // Methods need no wrapper: they receive a Component& and cast it down to B themselves.
        for (MethodInfo& m : baseInfo.methods)
            m_info.methods.push_back(std::move(m));
        return *this;
    }

    Reflector& method(const char* name, void (T::*fn)()) {
        m_info.methods.push_back({name, [fn](Component& c, const MethodArg&) { (cast(c).*fn)(); }});
        return *this;
    }
    template <class A> Reflector& method(const char* name, void (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        // name is captured as a bare pointer, so it must outlive the registry entry; a string
        // literal does.
        m_info.methods.push_back({name, [fn, name](Component& c, const MethodArg& arg) {
                                      (cast(c).*fn)(convertArg<Plain>(arg, name));
                                  }});
        return *this;
    }

    Reflector& routine(const char* name, Routine (T::*fn)()) {
        m_info.methods.push_back(
            {name, {}, [fn](Component& c, const MethodArg&) { return (cast(c).*fn)(); }});
        return *this;
    }
    template <class A> Reflector& routine(const char* name, Routine (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        m_info.methods.push_back({name, {}, [fn, name](Component& c, const MethodArg& arg) {
                                      return (cast(c).*fn)(convertArg<Plain>(arg, name));
                                  }});
        return *this;
    }

private:
    static T& cast(Component& c) { return static_cast<T&>(c); }

    template <class A> static A convertArg(const MethodArg& arg, const char* name) {
        // An exact match is taken first, then numbers convert among themselves: 2.9f passed to an
        // int parameter arrives as 2.
        if (const A* exact = std::get_if<A>(&arg)) return *exact;
        if constexpr (std::is_arithmetic_v<A>) {
            if (const int* i = std::get_if<int>(&arg)) return A(*i);
            if (const float* f = std::get_if<float>(&arg)) return A(*f);
            if (const bool* b = std::get_if<bool>(&arg)) return A(*b);
        }
        if constexpr (std::is_enum_v<A>) {
            if (const int* i = std::get_if<int>(&arg)) return A(*i);
        }
        // With no fitting value, including no argument at all, the mismatch is logged and the
        // method still runs with a default value.
        reportArgMismatch(name);
        return A{};
    }

    TypeInfo& m_info;
};

class TypeRegistry {
public:
    // Registers a class under its data name; components get a factory and their steps.
    template <class T> static const TypeInfo& add(const std::string& name);
    template <class T> static const TypeInfo& of();
    static const TypeInfo* find(const std::string& name);

private:
    template <class T> static TypeInfo build(const std::string& name);
    static TypeInfo& store(std::type_index type, TypeInfo info);
    static const TypeInfo* lookup(std::type_index type);
    static std::string readableName(const std::type_info& type);
    static std::vector<ClassId> lineageOf(const std::type_info& type);
};

// Taking the address of an inherited member yields a pointer to the class that declares it. So the
// type stays void (Component::*)() until T or a class between them overrides the step; overriding
// start and update gives 1 | 2 = 3.
template <class T> constexpr unsigned char stepsOf() {
    unsigned char steps = 0;
    if (!std::is_same_v<decltype(&T::start), void (Component::*)()>) steps |= kStepStart;
    if (!std::is_same_v<decltype(&T::update), void (Component::*)()>) steps |= kStepUpdate;
    if (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) steps |= kStepFixedUpdate;
    if (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) steps |= kStepLateUpdate;
    return steps;
}

template <class T> TypeInfo TypeRegistry::build(const std::string& name) {
    TypeInfo info;
    info.name = name;
    if constexpr (Reflected<T>) {
        Reflector<T> reflector(info);
        T::reflect(reflector);
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        info.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        info.steps = stepsOf<T>();
        info.lineage = lineageOf(typeid(T));
    }
    return info;
}

template <class T> const TypeInfo& TypeRegistry::add(const std::string& name) {
    // The first registration of a type wins. Call add before anything asks for of<T>(), or the
    // type keeps its C++ name and this one is ignored.
    if (const TypeInfo* known = lookup(typeid(T))) return *known;
    return store(typeid(T), build<T>(name));
}

template <class T> const TypeInfo& TypeRegistry::of() {
    // Entries are never replaced or moved, so each class looks its own up once.
    static const TypeInfo& info = []() -> const TypeInfo& {
        if (const TypeInfo* known = lookup(typeid(T))) return *known;
        return store(typeid(T), build<T>(readableName(typeid(T))));
    }();
    return info;
}

// Nested records: plain structs with a reflect, written as JSON objects.
template <Reflected R>
requires(!std::is_base_of_v<Component, R>) struct Codec<R> {
    static void read(const Json& v, R& out, LoadContext& c) { readFields(&out, TypeRegistry::of<R>(), v, c); }
};

} // namespace engine
