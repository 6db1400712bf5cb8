#pragma once
// Draws a coloured outline, a silhouette, or both, around the renderers of its object and
// its children. Two materials do it: the mask marks where the meshes are, and the fill
// draws them grown by the width along their smoothed normals wherever the mask is not;
// the mode picks the depth test of each. The renderers' own materials are left alone:
// the window draws an enabled outline's targets once more with the mask and the fill.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"

#include <memory>
#include <vector>

namespace engine {

template <class T> class Reflector;
class Material;
class Renderer;
class Runtime;

class Outline : public Behaviour {
public:
    enum class Mode { OutlineAll, OutlineVisible, OutlineHidden, OutlineAndSilhouette, SilhouetteOnly };

    // A renderer covered at creation, with its mesh's normals averaged over the vertices that
    // share a position, so that the grown hull has no cracks at hard edges.
    struct Target {
        Ref<Renderer> renderer;
        std::vector<Vector3> smoothNormals; // one per mesh vertex; empty without a mesh
    };

    // The width the outline had at its creation, before anything changed it.
    float initialOutlineWidth = 0.0f;

    static void reflect(Reflector<Outline>& r);
    void awake() override;
    void update() override;

    Mode outlineMode() const { return m_outlineMode; }
    void setOutlineMode(Mode mode);
    const Color& outlineColor() const { return m_outlineColor; }
    void setOutlineColor(const Color& color);
    float outlineWidth() const { return m_outlineWidth; }
    void setOutlineWidth(float width);
    // Set by every change; the next update writes the values into the materials.
    bool needsUpdate() const { return m_needsUpdate; }

    const std::vector<Target>& targets() const { return m_targets; }
    // This outline's copies of "Materials/OutlineMask" and "Materials/OutlineFillBlendOff",
    // named "OutlineMask (Instance)" and "OutlineFill (Instance)"; null when missing.
    const std::shared_ptr<Material>& maskMaterial() const { return m_maskMaterial; }
    const std::shared_ptr<Material>& fillMaterial() const { return m_fillMaterial; }

private:
    void updateMaterialProperties();

    Mode m_outlineMode = Mode::OutlineAll;
    Color m_outlineColor = Color::white();
    float m_outlineWidth = 2.0f;
    bool m_needsUpdate = false;
    std::vector<Target> m_targets;
    std::shared_ptr<Material> m_maskMaterial;
    std::shared_ptr<Material> m_fillMaterial;
};

// The game's hook into every outline's creation step: raised after initialOutlineWidth is
// taken and before the renderers and materials are gathered.
class OutlineHooks : public System {
public:
    explicit OutlineHooks(Runtime&) {}
    Event<Outline&> created;
};

} // namespace engine
