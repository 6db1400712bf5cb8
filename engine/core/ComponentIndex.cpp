/*
 * Sorts components into one list per exact type and links each queried type to the lists whose
 * class matches it. New components and new queries both go through testQueries, which tries only
 * the pairs not yet tried. Lists and queries are pointed to from elsewhere, which works because an
 * unordered_map keeps its elements in place when it grows; a list may become empty but is not
 * erased.
 */
#include "engine/core/ComponentIndex.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

void ComponentIndex::add(Component& component) {
    // The serial must be set before the search below, because before() compares it.
    component.m_serial = m_nextSerial++;
    List& list = m_lists[component.m_type];
    // Nearly always the end: only a component added to an older object goes further in.
    auto at = std::upper_bound(list.components.begin(), list.components.end(), &component,
                               [](const Component* a, const Component* b) { return before(*a, *b); });
    list.components.insert(at, &component);
    testQueries(list, component);
}

void ComponentIndex::destroyed(const Component& component) {
    List& list = m_lists[component.m_type];
    // The flag keeps a list from being queued twice when several of its components die before the
    // next sweep.
    if (list.hasDestroyed) return;
    list.hasDestroyed = true;
    m_withDestroyed.push_back(&list);
}

void ComponentIndex::removeDestroyed() {
    for (List* list : m_withDestroyed) {
        list->hasDestroyed = false;
        std::erase_if(list->components, [](const Component* c) { return c->destroyed(); });
    }
    m_withDestroyed.clear();
}

void ComponentIndex::addQuery(Query& query, const std::type_info& type, Matches cast) {
    query.type.emplace(type);
    query.cast = cast;
    // Must precede the loop, since testQueries reads the new query from m_queryOrder. Empty lists
    // have no sample to test and catch up at their next add.
    m_queryOrder.push_back(&query);
    for (auto& [listType, list] : m_lists) {
        if (!list.components.empty()) testQueries(list, *list.components.front());
    }
}

void ComponentIndex::testQueries(List& list, const Component& sample) {
    // With three queries known and queriesTested at 1, this tries queries 1 and 2 and leaves the
    // count at 3.
    for (; list.queriesTested < m_queryOrder.size(); ++list.queriesTested) {
        Query& query = *m_queryOrder[list.queriesTested];
        if (matches(query, sample)) query.lists.push_back(&list);
    }
}

bool ComponentIndex::matches(const Query& query, const Component& sample) {
    const std::vector<ClassId>& lineage = sample.type().lineage;
    if (lineage.empty()) return query.cast(sample);
    return std::find(lineage.begin(), lineage.end(), *query.type) != lineage.end();
}

bool ComponentIndex::before(const Component& a, const Component& b) {
    unsigned long objectA = a.gameObject().m_serial, objectB = b.gameObject().m_serial;
    return objectA != objectB ? objectA < objectB : a.m_serial < b.m_serial;
}

std::vector<Component*> ComponentIndex::sorted(std::vector<Component*> components) {
    // The input is joined list by list, so it is in order only within each class until sorted
    // here.
    std::sort(components.begin(), components.end(),
              [](const Component* a, const Component* b) { return before(*a, *b); });
    return components;
}

} // namespace engine
