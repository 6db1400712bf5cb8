/*
 * Keeps the process-wide table of reflected classes and fills objects from JSON with it. The
 * templates of TypeRegistry build a TypeInfo and hand it to store; readFields looks each JSON key
 * up in such a TypeInfo and runs that field's reader, which comes back to readFields for nested
 * records. A LoadContext travels along with the object and field being read, so a failure can name
 * its place.
 */
#include "engine/core/Reflection.h"

#include "engine/core/Log.h"

#include <cxxabi.h>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {
// byName points at the values held in byType. An unordered_map keeps its elements in place when it
// rehashes, so these pointers, and the references store returns, stay valid as classes are added.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, TypeInfo> byType;
    std::unordered_map<std::string, const TypeInfo*> byName;
};

Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

// The first declaration wins, the reverse of findMethod.
const FieldInfo* TypeInfo::findField(const std::string& field) const {
    for (const FieldInfo& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(const std::string& method) const {
    // The last declaration wins, so a subclass can replace a base's method of the same name.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it) {
        if (it->name == method) return &*it;
    }
    return nullptr;
}

TypeInfo& TypeRegistry::store(std::type_index type, TypeInfo info) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // If two threads both miss in lookup and build the same class, emplace keeps the first entry
    // and the second caller gets that one too.
    auto [it, inserted] = r.byType.emplace(type, std::move(info));
    if (inserted) {
        it->second.index = r.byType.size() - 1;
        r.byName.emplace(it->second.name, &it->second);
    }
    return it->second;
}

const TypeInfo* TypeRegistry::lookup(std::type_index type) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::find(const std::string& name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

std::string TypeRegistry::readableName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc, so the name is copied and freed here; on failure the
    // pointer is null, which free accepts.
    std::free(demangled);
    return name;
}

std::vector<ClassId> TypeRegistry::lineageOf(const std::type_info& type) {
    // The compiler's own record of the class: one base along a single line of public,
    // non-virtual inheritance, none at a root, a list of them for anything else.
    std::vector<ClassId> lineage;
    for (const std::type_info* at = &type; at;) {
        lineage.emplace_back(*at);
        if (auto* single = dynamic_cast<const abi::__si_class_type_info*>(at))
            at = single->__base_type;
        else if (dynamic_cast<const abi::__vmi_class_type_info*>(at))
            return {};
        else
            at = nullptr;
    }
    return lineage;
}

void reportArgMismatch(const char* method) {
    Log::error(fmt::format("method '{}' was called with an argument of the wrong kind", method));
}

std::string LoadContext::where() const {
    std::string at = m_file;
    if (!object.empty()) at += fmt::format(", object '{}'", object);
    if (!field.empty()) at += fmt::format(", field '{}'", field);
    return at;
}

void LoadContext::fail(const std::string& what) const {
    throw LoadError(fmt::format("{}: {}", where(), what));
}

void LoadContext::defer(std::string path, std::function<void(GameObject&)> assign) {
    // The current object and field are stored too, because the context moves on to others before
    // the assignment is run.
    m_deferred.push_back({std::move(path), std::move(assign), object, field});
}

void readFields(void* object, const TypeInfo& type, const Json& value, LoadContext& context) {
    if (!value.is_object()) context.fail("expected an object of fields");
    std::string outer = context.field;
    for (auto& [key, fieldValue] : value.items()) {
        const FieldInfo* field = type.findField(key);
        // Paths grow with nesting: key "speed" inside field "engine" is reported as
        // "engine.speed".
        context.field = outer.empty() ? key : outer + "." + key;
        if (!field) context.fail(fmt::format("{} has no field named '{}'", type.name, key));
        field->read(object, fieldValue, context);
    }
    // Siblings read after a nested record need the outer path back. A failure throws past this
    // line.
    context.field = outer;
}

void readFloats(const Json& v, float* out, std::size_t count, LoadContext& c) {
    if (!v.is_array() || v.size() != count) c.fail(fmt::format("expected a list of {} numbers", count));
    for (std::size_t i = 0; i < count; ++i) {
        if (!v[i].is_number()) c.fail(fmt::format("expected a list of {} numbers", count));
        out[i] = readNumber<float>(v[i], c);
    }
}

void Codec<Color>::read(const Json& v, Color& out, LoadContext& c) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        c.fail("expected a colour [r, g, b] or [r, g, b, a]");
    // Alpha starts at 1 and readFloats writes just the numbers given, so [1, 0, 0] becomes opaque
    // red.
    float values[4] = {0, 0, 0, 1};
    readFloats(v, values, v.size(), c);
    out = {values[0], values[1], values[2], values[3]};
}

} // namespace engine
