#pragma once
// Codecs for fields that point elsewhere: objects and components in the same file,
// assets by resource path, and persistent-call lists. Include it where a reflect uses them.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/scene/PersistentCall.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>

namespace engine {

template <class T> T* componentOf(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>)
        return &object;
    else if constexpr (std::is_same_v<T, Transform>)
        return &object.transform();
    else
        return object.getComponent<T>();
}

// A reference is the id of an object in the same file, or a path below one: "puerta/Bisagra".
template <class T> struct Codec<Ref<T>> {
    static void read(const Json& v, Ref<T>& out, LoadContext& c) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string()) c.fail("expected the id of an object, or null");
        c.defer(v.get<std::string>(), [&out, &c](GameObject& object) {
            T* target = componentOf<T>(object);
            if (!target)
                c.fail(fmt::format("object '{}' has no {}", object.name(), TypeRegistry::of<T>().name));
            out = target;
        });
    }
};

// An asset is its resource path; a missing asset is logged and reads as null, a path that
// leaves its root fails the load.
template <class T>
requires std::is_base_of_v<Asset, T>
struct Codec<std::shared_ptr<T>> {
    static void read(const Json& v, std::shared_ptr<T>& out, LoadContext& c) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string()) c.fail("expected a resource path, or null");
        out = Runtime::current().resources().loadFor<T>(v.get<std::string>(), c);
    }
};

template <> struct Codec<PersistentCalls> {
    static void read(const Json& v, PersistentCalls& out, LoadContext& c);
};

} // namespace engine
