#pragma once
// What draws an object: a list of material slots, switched by enabled. The shared materials
// are assets that other renderers may use too; material() and materials() give this
// renderer copies of its own, made once, that can change without touching anyone else.
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace engine {

template <class T> class Reflector;
class Mesh;

class Renderer : public Component {
public:
    static void reflect(Reflector<Renderer>& r);

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
        m_materials = std::move(materials);
    }
    // Slot 0, or null without slots; setting it makes slot 0 if there is none.
    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);

    // Slot 0 as this renderer's own copy, named "<name> (Instance)"; null without slots.
    std::shared_ptr<Material> material();
    void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }
    // Every slot as this renderer's own copy.
    std::vector<std::shared_ptr<Material>> materials();
    void setMaterials(std::vector<std::shared_ptr<Material>> materials) {
        setSharedMaterials(std::move(materials));
    }

    // The world-space box around what it draws.
    virtual Bounds bounds() const = 0;
    // The mesh it draws, or null.
    virtual const Mesh* drawnMesh() const = 0;

protected:
    // The box around the mesh as placed by the transform; a point at it without a mesh.
    static Bounds worldBounds(const Mesh* mesh, const Transform& transform);

private:
    std::shared_ptr<Material>& ownCopy(std::shared_ptr<Material>& slot);

    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<std::weak_ptr<Material>> m_copies; // the copies made for this renderer
};

} // namespace engine
