/*
 * Checks an object's keys once on construction, then hands out values while keeping the load
 * context's object and field on the key being read, so an error raised deep inside a codec still
 * names the right place.
 */
#include "engine/anim/DataReader.h"

#include <algorithm>

namespace engine {

DataReader::DataReader(const Json& node, LoadContext& context, std::string object,
                       std::initializer_list<const char*> keys)
    : m_node(node), m_context(context), m_object(std::move(object)) {
    m_context.object = m_object;
    m_context.field.clear();
    if (!node.is_object()) m_context.fail("expected an object");
    // Reached only for an object, as the failure above does not return.
    for (const auto& item : node.items()) {
        const std::string& key = item.key();
        bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
        if (!known) fail(key.c_str(), "unknown key");
    }
}

const Json& DataReader::at(const char* key) {
    m_context.object = m_object;
    m_context.field = key;
    return m_node.at(key);
}

void DataReader::fail(const char* key, const std::string& what) {
    m_context.object = m_object;
    m_context.field = key;
    m_context.fail(what);
}

MethodArg readMethodArg(const Json& value, LoadContext& context) {
    if (value.is_boolean()) return value.get<bool>();
    // Integers are tested first because is_number() also accepts them: 3 stays an int, 3.0 becomes
    // a float.
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) return value.get<std::string>();
    context.fail("an argument is a boolean, a number or a string");
}

} // namespace engine
