#include "engine/fx/Outline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Fields.h"

namespace engine {
namespace {

std::shared_ptr<Material> copyOf(const std::string& path, const char* name) {
    std::shared_ptr<Material> original = Resources::load<Material>(path);
    if (!original) return nullptr;
    // Edits go to the copy, so the loaded material keeps its values.
    auto copy = std::make_shared<Material>(*original);
    copy->name = name;
    return copy;
}

struct ModeTests {
    CompareFunction mask;
    CompareFunction fill;
    bool grown; // false: the fill covers the mesh itself, a silhouette
};

ModeTests testsOf(Outline::Mode mode) {
    using enum CompareFunction;
    switch (mode) {
    case Outline::Mode::OutlineAll:
        return {Always, Always, true};
    case Outline::Mode::OutlineVisible:
        return {Always, LessEqual, true};
    case Outline::Mode::OutlineHidden:
        return {Always, Greater, true};
    case Outline::Mode::OutlineAndSilhouette:
        // The mask marks just the visible part, so the fill, ignoring depth, colours the hidden
        // part as well as the rim.
        return {LessEqual, Always, true};
    case Outline::Mode::SilhouetteOnly:
        return {LessEqual, Greater, false};
    }
    // Reached only by a value outside the enum, which draws like OutlineAll.
    return {Always, Always, true};
}

} // namespace

void Outline::reflect(Reflector<Outline>& r) {
    r.field("outlineMode", &Outline::m_outlineMode)
        .field("outlineColor", &Outline::m_outlineColor)
        .field("outlineWidth", &Outline::m_outlineWidth);
}

void Outline::awake() {
    initialOutlineWidth = m_outlineWidth;
    gameObject().runtime().system<OutlineHooks>().created.raise(*this);

    for (Renderer* renderer : gameObject().getComponentsInChildren<Renderer>()) {
        const Mesh* mesh = renderer->drawnMesh();
        m_targets.push_back({renderer, mesh ? mesh->smoothNormals() : std::vector<Vector3>{}});
    }
    m_maskMaterial = copyOf("Materials/OutlineMask", "OutlineMask (Instance)");
    m_fillMaterial = copyOf("Materials/OutlineFillBlendOff", "OutlineFill (Instance)");
    m_needsUpdate = true;
}

void Outline::update() {
    if (!m_needsUpdate) return;
    m_needsUpdate = false;
    updateMaterialProperties();
}

void Outline::setOutlineMode(Mode mode) {
    m_outlineMode = mode;
    m_needsUpdate = true;
}

void Outline::setOutlineColor(const Color& color) {
    m_outlineColor = color;
    m_needsUpdate = true;
}

void Outline::setOutlineWidth(float width) {
    m_outlineWidth = width;
    m_needsUpdate = true;
}

void Outline::updateMaterialProperties() {
    ModeTests tests = testsOf(m_outlineMode);
    if (m_maskMaterial) m_maskMaterial->setFloat("_ZTest", float(tests.mask));
    if (m_fillMaterial) {
        m_fillMaterial->setColor("_OutlineColor", m_outlineColor);
        m_fillMaterial->setFloat("_ZTest", float(tests.fill));
        // A width of 2 is written as 0 for SilhouetteOnly, while m_outlineWidth keeps the 2 for a
        // later mode change.
        m_fillMaterial->setFloat("_OutlineWidth", tests.grown ? m_outlineWidth : 0.0f);
    }
}

} // namespace engine
