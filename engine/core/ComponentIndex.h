#pragma once
// Every component of a runtime by its exact class, each class's list in find order (its
// object's creation, then its place on the object). A find by type reads only the lists of
// the classes that cast to the type, instead of casting every component of the world; whether
// a class casts is read from its lineage in the type registry.
// Destroyed components are skipped at once and dropped when the runtime frees them.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <cstddef>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class ComponentIndex {
public:
    // A new component, already on its object; its object's place in the order is set.
    void add(Component& component);
    // Its list is swept at the next removeDestroyed().
    void destroyed(const Component& component);
    // Drops the destroyed components; call before their memory goes.
    void removeDestroyed();

    // The first live component castable to T that keep(component) accepts, in find order.
    template <class T, class Keep> T* first(Keep keep) {
        Component* found = nullptr;
        for (const List* list : listsOf<T>()) {
            for (Component* c : list->components) {
                if (found && !before(*c, *found)) break;
                if (!c->destroyed() && keep(*c)) {
                    found = c;
                    break;
                }
            }
        }
        return found ? dynamic_cast<T*>(found) : nullptr;
    }
    // Every live component castable to T that keep(component) accepts, in find order.
    template <class T, class Keep> std::vector<T*> all(Keep keep) {
        std::vector<Component*> found;
        for (const List* list : listsOf<T>()) {
            for (Component* c : list->components)
                if (!c->destroyed() && keep(*c)) found.push_back(c);
        }
        std::vector<T*> cast;
        cast.reserve(found.size());
        for (Component* c : sorted(std::move(found)))
            cast.push_back(dynamic_cast<T*>(c));
        return cast;
    }

private:
    struct List {
        std::vector<Component*> components;
        std::size_t queriesTested = 0; // how many of m_queryOrder were tried on this class
        bool hasDestroyed = false;
    };
    using Matches = bool (*)(const Component&);
    struct Query {
        std::optional<ClassId> type;
        Matches cast = nullptr;
        std::vector<const List*> lists; // the classes that cast to the queried type
    };

    template <class T> const std::vector<const List*>& listsOf() {
        auto [it, added] = m_queries.try_emplace(typeid(T));
        if (added)
            addQuery(it->second, typeid(T),
                     [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
        return it->second.lists;
    }
    // A class is tried on a query with one of its components, so a class with none waits
    // for its next component.
    void addQuery(Query& query, const std::type_info& type, Matches cast);
    // By the class's lineage, or by casting the sample where the class has several bases.
    static bool matches(const Query& query, const Component& sample);
    void testQueries(List& list, const Component& sample);
    static bool before(const Component& a, const Component& b);
    static std::vector<Component*> sorted(std::vector<Component*> components);

    std::unordered_map<const TypeInfo*, List> m_lists;
    std::unordered_map<std::type_index, Query> m_queries;
    std::vector<Query*> m_queryOrder;
    std::vector<List*> m_withDestroyed;
    unsigned long m_nextSerial = 1;
};

} // namespace engine
