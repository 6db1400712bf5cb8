#pragma once
// Reads the keys of one JSON object of an animation file, failing on unknown keys and on
// values of the wrong shape with an error that names the file, object and field.
#include "engine/core/Codec.h"
#include "engine/core/Reflection.h"

#include <initializer_list>
#include <string>

namespace engine {

class DataReader {
public:
    // `object` names the node in errors: "Base Layer/Abrir", "event 2".
    DataReader(const Json& node, LoadContext& context, std::string object,
               std::initializer_list<const char*> keys);

    bool has(const char* key) const { return m_node.contains(key); }
    const Json& at(const char* key); // sets the field for errors; the key must be there
    template <class V> void optional(const char* key, V& out) {
        if (has(key)) Codec<V>::read(at(key), out, m_context);
    }
    template <class V> void required(const char* key, V& out) {
        if (!has(key)) fail(key, "this key is required");
        Codec<V>::read(at(key), out, m_context);
    }
    // A list under key (empty when absent); each element is read by fn(element, index).
    template <class F> void list(const char* key, F fn) {
        if (!has(key)) return;
        const Json& items = at(key);
        if (!items.is_array()) m_context.fail("expected a list");
        for (std::size_t i = 0; i < items.size(); ++i)
            fn(items[i], i);
        m_context.object = m_object;
    }
    [[noreturn]] void fail(const char* key, const std::string& what);

private:
    const Json& m_node;
    LoadContext& m_context;
    std::string m_object; // restored on each key: nested readers rename the context's object
};

// A method argument from data: absent, a whole number, a number, a string or a boolean.
MethodArg readMethodArg(const Json& value, LoadContext& context);

} // namespace engine
