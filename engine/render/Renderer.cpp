/*
 * Keeps the material slots and turns a shared material into a private copy when material() or
 * materials() first asks for it. The copy replaces the shared one in its slot, so sharedMaterial()
 * returns the copy from then on.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace engine {

void Renderer::reflect(Reflector<Renderer>& r) {
    r.field("materials", &Renderer::m_materials);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) m_materials.emplace_back();
    m_materials.front() = std::move(material);
}

std::shared_ptr<Material>& Renderer::ownCopy(std::shared_ptr<Material>& slot) {
    // Copies are tracked weakly, so one that has been replaced can be freed; its dead entry is
    // dropped here.
    std::erase_if(m_copies, [](const std::weak_ptr<Material>& copy) { return copy.expired(); });
    bool own =
        std::any_of(m_copies.begin(), m_copies.end(), [&](const auto& copy) { return copy.lock() == slot; });
    // A null slot stays null. Two slots holding the same shared material end up with two separate
    // copies.
    if (slot && !own) {
        slot = std::make_shared<Material>(*slot);
        slot->name += " (Instance)";
        m_copies.push_back(slot);
    }
    return slot;
}

std::shared_ptr<Material> Renderer::material() {
    return m_materials.empty() ? nullptr : ownCopy(m_materials.front());
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (auto& slot : m_materials)
        ownCopy(slot);
    return m_materials;
}

Bounds Renderer::worldBounds(const Mesh* mesh, const Transform& transform) {
    // An empty mesh has no box to transform, so it counts as a point, like no mesh.
    if (!mesh || mesh->vertices.empty()) return {transform.position(), Vector3(0.0f)};
    return mesh->bounds().transformed(transform.localToWorldMatrix());
}

} // namespace engine
