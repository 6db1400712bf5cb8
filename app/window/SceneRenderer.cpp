/*
 * Draws the scene's meshes and outlines for each camera. Once a frame prepare() gathers the
 * contents, batches the static meshes and lights them; then, for each camera, beginCamera() must
 * run before drawCamera(), since it fills the uniform block, the chosen lights and the frustum
 * planes that the drawing reads. drawCamera() turns visible meshes into items, one for each
 * material and pass, sorts them, and draws static, other opaque and transparent items, then
 * outlines. The program and material last applied are remembered across those draws to skip
 * repeated state changes.
 */
#include "app/window/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/fx/Outline.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

namespace app {
namespace {

const engine::Matrix4 kIdentity(1.0f);

engine::Vector4 toVector(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

GLenum depthFunction(float compare) {
    // The material keeps the comparison as a float, which is cut to a whole number here; a value
    // that matches no case passes always.
    switch (engine::CompareFunction(int(compare))) {
    case engine::CompareFunction::Never:
        return GL_NEVER;
    case engine::CompareFunction::Less:
        return GL_LESS;
    case engine::CompareFunction::Equal:
        return GL_EQUAL;
    case engine::CompareFunction::LessEqual:
        return GL_LEQUAL;
    case engine::CompareFunction::Greater:
        return GL_GREATER;
    case engine::CompareFunction::NotEqual:
        return GL_NOTEQUAL;
    case engine::CompareFunction::GreaterEqual:
        return GL_GEQUAL;
    default:
        return GL_ALWAYS;
    }
}

} // namespace

SceneRenderer::SceneRenderer(ShaderLibrary& shaders, GpuMeshes& meshes, GpuTextures& textures)
    : m_shaders(shaders), m_meshes(meshes), m_textures(textures), m_frameBuffer(GlObject::buffer()),
      m_instances(GlObject::buffer()) {
    glBindBuffer(GL_UNIFORM_BUFFER, m_frameBuffer.id());
    // Storage is reserved once and stays at its binding point; beginCamera() only replaces the
    // contents.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBlockBinding, m_frameBuffer.id());
}

void SceneRenderer::prepare(const engine::Runtime& runtime) {
    m_contents.gather(runtime);
    m_skinned.beginFrame();
    // A copy, so that the gathered list stays as it was whatever is done with this one.
    m_dynamic = m_contents.renderers;
    m_batches.update(m_contents.statics, m_dynamic);
    // The lights need the gathered statics for their floors and ceilings, and the batches need the
    // finished lights, so this order matters.
    gatherLights();
    m_batches.light(m_sceneLights);
    // The entries are keyed by material address and hold program pointers, so they are kept for
    // one frame only: a changed shader, or a new material at an old address, is looked up again.
    m_materialDraws.clear();
    std::erase_if(m_outlineMeshes, [](const auto& entry) { return !entry.second.outline; });
}

void SceneRenderer::beginCamera(const engine::Camera& camera, int width, int height, float time) {
    const engine::RenderSettings& settings = engine::RenderSettings::current();
    engine::Vector3 eye = camera.transform().position();
    m_frame.view = camera.worldToCameraMatrix();
    m_frame.projection = camera.projectionMatrix();
    m_frame.viewProjection = m_frame.projection * m_frame.view;
    m_frame.cameraPosition = engine::Vector4(eye, 1.0f);
    m_frame.ambient = toVector(settings.ambientLight);
    m_frame.fogColor = toVector(settings.fogColor);
    // A mode of zero tells the shaders that fog is off.
    m_frame.fogParams = {settings.fog ? float(settings.fogMode) : 0.0f, settings.fogDensity,
                         settings.fogStartDistance, settings.fogEndDistance};
    // The floor of 1 avoids a division by zero when the target has no width or height.
    m_frame.screenParams = {float(width), float(height), 1.0f / float(std::max(width, 1)),
                            1.0f / float(std::max(height, 1))};
    m_frame.time = {time / 20.0f, time, time * 2.0f, time * 3.0f};
    // Writes the light arrays of m_frame, so it has to come before the upload.
    takeLights(eye);
    glBindBuffer(GL_UNIFORM_BUFFER, m_frameBuffer.id());
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameBlock), &m_frame);

    // The frustum's planes, pointing in (Gribb and Hartmann).
    engine::Matrix4 m = glm::transpose(m_frame.viewProjection);
    // After the transpose m[i] is a row of the matrix, and a plane such as m[3] + m[0] says that w
    // + x is not negative. The planes are left unnormalised, which is enough for the sign test in
    // inFrustum().
    for (int i = 0; i < 3; ++i) {
        m_planes[2 * i] = m[3] + m[i];
        m_planes[2 * i + 1] = m[3] - m[i];
    }
}

void SceneRenderer::gatherLights() {
    m_slabs.clear();
    for (const Drawn& drawn : m_contents.statics) {
        // The whole list of slabs must be ready before the first light is read, as each light
        // searches it for its floor and ceiling.
        engine::Bounds bounds = drawn.renderer->bounds();
        if (isSlab(bounds)) m_slabs.push_back(bounds);
    }
    m_sceneLights.clear();
    for (const engine::Light* light : m_contents.lights)
        m_sceneLights.push_back(sceneLight(*light, m_slabs));
}

void SceneRenderer::takeLights(const engine::Vector3& eye) {
    // Starts from the frame's full list each time, since which lights are dropped depends on this
    // camera's position.
    m_lights = m_sceneLights;
    // With more lights than the block holds, the directional ones and those nearest the camera stay.
    auto rank = [&](const SceneLight& l) {
        // The distance to the edge of the light's reach, not to its centre: a lamp 10 metres away
        // with a range of 8 ranks 2, ahead of one 5 metres away with a range of 1, which ranks 4.
        return l.directional() ? -1.0f : glm::distance(l.position, eye) - l.range;
    };
    if (int(m_lights.size()) > kMaxLights) {
        std::stable_sort(m_lights.begin(), m_lights.end(),
                         [&](const SceneLight& a, const SceneLight& b) { return rank(a) < rank(b); });
        m_lights.resize(kMaxLights);
    }
    for (std::size_t i = 0; i < m_lights.size(); ++i) {
        const SceneLight& light = m_lights[i];
        // The place i in these arrays is also the light's bit in the masks from lightsFor(). The
        // fourth components carry the type, the range and the cone's cosine.
        m_frame.lightPosition[i] = engine::Vector4(light.position, float(int(light.type)));
        m_frame.lightColor[i] = engine::Vector4(light.color, light.range);
        m_frame.lightDirection[i] = engine::Vector4(light.direction, light.cosOuter);
        m_frame.lightHeights[i] = {light.bottom(), light.top(), 0.0f, 0.0f};
    }
}

std::uint32_t SceneRenderer::lightsFor(const engine::Bounds& bounds) const {
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < m_lights.size(); ++i) {
        // Bit i stands for m_lights[i] and holds until the next takeLights(). A 32-bit mask has
        // room for 32 lights, so kMaxLights must not go above that.
        if (m_lights[i].reaches(bounds)) mask |= 1u << i;
    }
    return mask;
}

float SceneRenderer::screenShare(const engine::Bounds& bounds) const {
    // Starts inside out, so that the first corner sets both ends unless it lies off the screen; a
    // box wholly to one side then clamps to a size of zero.
    engine::Vector2 low(1.0f), high(-1.0f);
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner's number choose the signs: corner 5 is +x, -y, +z.
        engine::Vector3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        engine::Vector4 clip =
            m_frame.viewProjection * engine::Vector4(bounds.center + sign * bounds.extents, 1.0f);
        if (clip.w <= 0.0f) return 1.0f; // reaching behind the eye: it may cover everything
        engine::Vector2 at = engine::Vector2(clip) / clip.w;
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    engine::Vector2 size = glm::clamp(high, -1.0f, 1.0f) - glm::clamp(low, -1.0f, 1.0f);
    // The screen is 2 by 2 in these coordinates, hence the 4: a box from -0.5 to 0.5 both ways
    // covers 1 / 4 = 0.25 of it.
    return std::max(size.x, 0.0f) * std::max(size.y, 0.0f) / 4.0f;
}

void SceneRenderer::setLights(const GlProgram& program, std::uint32_t lights) {
    if (program.lightCount < 0) return;
    GLint indices[kMaxLights];
    GLint count = 0;
    for (GLint i = 0; i < kMaxLights; ++i) {
        // Packs the set bits into a list: a mask of binary 1010 gives the indices 1 and 3 and a
        // count of 2.
        if (lights & (1u << i)) indices[count++] = i;
    }
    // Sent even when it is zero, because uniforms stay with the program and the previous draw's
    // count would otherwise still apply.
    glUniform1i(program.lightCount, count);
    if (program.lightIndices >= 0 && count > 0) glUniform1iv(program.lightIndices, count, indices);
}

void SceneRenderer::use(const GlProgram& program, const engine::Material* material) {
    if (&program != m_program) {
        glUseProgram(program.program.id());
        m_program = &program;
        // Uniform values belong to a program, so the material has to be applied again to the new
        // one even if it is the same.
        m_material = nullptr;
    }
    // A null m_material also means that nothing has been applied yet, so drawing without a
    // material applies the defaults each time instead of trusting the match.
    if (material != m_material || !material) {
        m_shaders.apply(program, material, m_textures);
        m_material = material;
    }
}

const SceneRenderer::MaterialDraw& SceneRenderer::materialDraw(const engine::Material* material) {
    auto it = m_materialDraws.find(material);
    if (it != m_materialDraws.end()) return it->second;
    MaterialDraw draw{material && isTransparent(*material), {}, {}};
    std::shared_ptr<const engine::Shader> shader = material ? material->shader() : nullptr;
    // No shader, or a shader that lists no passes, still asks the library for one program.
    std::size_t passes = shader ? std::max<std::size_t>(shader->passes().size(), 1) : 1;
    for (std::size_t pass = 0; pass < passes; ++pass) {
        // A pass whose program is unusable is left out, so a material may end up with no passes
        // and draw nothing. The pointers are kept for the frame, so the library's programs must
        // stay where they are meanwhile.
        if (const GlProgram& program = m_shaders.program(shader, int(pass), ProgramUse::Mesh))
            draw.passes.push_back(&program);
        if (const GlProgram& program = m_shaders.program(shader, int(pass), ProgramUse::StaticMesh))
            draw.staticPasses.push_back(&program);
    }
    return m_materialDraws.emplace(material, std::move(draw)).first->second;
}

void SceneRenderer::addItem(const GpuMesh& mesh, const engine::Matrix4& model, const engine::Bounds& bounds,
                            const engine::Material* material, const engine::Vector3& eye, ProgramUse use) {
    const MaterialDraw& draw = materialDraw(material);
    const bool merged = use == ProgramUse::StaticMesh;
    // Merged meshes carry their light in their vertices and need no mask. The screen share is
    // summed over the opaque list alone, so the other kinds skip working it out.
    std::uint32_t lights = merged ? 0 : lightsFor(bounds);
    float share = merged || draw.transparent ? 0.0f : screenShare(bounds);
    for (const GlProgram* program : merged ? draw.staticPasses : draw.passes) {
        Item item{program, material, &mesh, model, lights, glm::distance(bounds.center, eye), share};
        (draw.transparent ? m_transparent : merged ? m_static : m_opaque).push_back(item);
    }
}

bool SceneRenderer::inFrustum(const engine::Bounds& bounds) const {
    for (const engine::Vector4& p : m_planes) {
        // How far the box extends along the plane's normal. For the plane x + 5 >= 0, a box
        // centred at x = -6 stays with a half width of 2 (-6 + 5 + 2 = 1) and goes with 0.5
        // (-0.5). A box outside near a corner of the frustum may still pass, which costs a draw
        // but loses nothing.
        float reach = std::abs(p.x) * bounds.extents.x + std::abs(p.y) * bounds.extents.y +
                      std::abs(p.z) * bounds.extents.z;
        if (glm::dot(engine::Vector3(p), bounds.center) + p.w + reach < 0.0f) return false;
    }
    return true;
}

void SceneRenderer::addItems(const GpuMesh& mesh, const engine::Matrix4& model, const engine::Bounds& bounds,
                             const std::vector<std::shared_ptr<engine::Material>>& materials,
                             const engine::Vector3& eye, ProgramUse use) {
    if (!inFrustum(bounds)) return;
    // Without materials the mesh still gets one item, with a null material; with several, each one
    // draws the whole mesh.
    if (materials.empty()) addItem(mesh, model, bounds, nullptr, eye, use);
    for (const auto& material : materials)
        addItem(mesh, model, bounds, material.get(), eye, use);
}

void SceneRenderer::draw(const std::vector<Item>& items, const GlProgram* depthOnly) {
    if (items.empty()) return;
    // The model matrices of the whole list in one buffer; each run of neighbours that differ
    // only by them is one instanced draw, which keeps the per-object cost off the driver.
    m_models.clear();
    for (const Item& item : items)
        m_models.push_back(item.model);
    glBindBuffer(GL_ARRAY_BUFFER, m_instances.id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_models.size() * sizeof(engine::Matrix4)), m_models.data(),
                 GL_STREAM_DRAW);
    if (depthOnly) use(*depthOnly, nullptr);
    for (std::size_t first = 0, last = 0; first < items.size(); first = last) {
        const Item& item = items[first];
        // Begins with last equal to first, so sameDraw() must hold for an item against itself or
        // the loop would not advance. Depth alone does not depend on the material or the lights,
        // so there a run needs only the same mesh.
        while (last < items.size() &&
               (depthOnly ? items[last].mesh == item.mesh : sameDraw(items[last], item)))
            ++last;
        if (!depthOnly) use(*item.program, item.material);
        glBindVertexArray(item.mesh->vertexArray.id());
        for (GLuint column = 0; column < 4; ++column) {
            // The run's first matrix is reached by moving the attribute's start: with meshes A, A,
            // B the draw of B starts at matrix 2, which is byte 128.
            std::size_t offset = first * sizeof(engine::Matrix4) + column * sizeof(engine::Vector4);
            glEnableVertexAttribArray(kModel + column);
            // The pointer takes the buffer bound to GL_ARRAY_BUFFER at this moment, so the
            // instance buffer must still be bound here.
            glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(engine::Matrix4),
                                  reinterpret_cast<const void*>(offset));
            // One matrix for each instance rather than for each vertex.
            glVertexAttribDivisor(kModel + column, 1);
        }
        if (!depthOnly) setLights(*item.program, item.lights);
        if (item.facings) {
            // This draw is not instanced, so it uses the run's first matrix only.
            drawRuns(*item.facings, item.seen);
        } else {
            glDrawElementsInstanced(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                    GLsizei(last - first));
        }
    }
}

void SceneRenderer::drawRuns(const FacingRuns& runs, std::uint32_t mask) {
    GLsizei firsts[kFacings], counts[kFacings], n = 0;
    for (std::size_t facing = 0; facing < kFacings; ++facing) {
        const FacingRun& run = runs[facing];
        if (!(mask & (1u << facing))) continue;
        // Index ranges that touch are joined: 30 indices from 0 and 12 from 30 become one range of
        // 42. A facing left out in between breaks the chain.
        if (n > 0 && firsts[n - 1] + counts[n - 1] == run.first) {
            counts[n - 1] += run.count;
        } else {
            firsts[n] = run.first;
            counts[n++] = run.count;
        }
    }
    const void* offsets[kFacings];
    // OpenAL is not involved here; OpenGL wants byte offsets into the index buffer, so index 30
    // becomes 120.
    for (GLsizei i = 0; i < n; ++i)
        offsets[i] = reinterpret_cast<const void*>(std::size_t(firsts[i]) * sizeof(std::uint32_t));
    glMultiDrawElements(GL_TRIANGLES, counts, GL_UNSIGNED_INT, offsets, n);
}

void SceneRenderer::drawCamera(const engine::Camera& camera) {
    const engine::Vector3 eye = camera.transform().position();
    m_static.clear();
    m_opaque.clear();
    m_transparent.clear();
    // The lists are filled before anything is drawn, because sorting needs them whole. Outlines
    // come last, as they are tested against the depth the scene has left.
    addStaticBatches(eye, camera.cullingMask);
    addDynamicMeshes(eye, camera.cullingMask);
    sortItems();
    drawOpaque();
    drawTransparent();
    for (const engine::Outline* outline : m_contents.outlines)
        drawOutline(*outline, camera.cullingMask);
    glBindVertexArray(0);
}

void SceneRenderer::addStaticBatches(const engine::Vector3& eye, std::uint32_t cullingMask) {
    for (const StaticBatches::Batch& batch : m_batches.batches()) {
        if (!engine::LayerMask::contains(cullingMask, batch.layer)) continue;
        // The runs seen only from behind would be culled one triangle at a time.
        std::uint32_t seen = batch.facingsSeenFrom(eye);
        if (!seen) continue;
        // addItems() may add nothing, when the box is out of view, or several items, so the new
        // ones are found by where the list ended before.
        std::size_t first = m_static.size();
        addItems(batch.mesh, engine::Matrix4(1.0f), batch.bounds, batch.materials, eye,
                 ProgramUse::StaticMesh);
        for (std::size_t i = first; i < m_static.size(); ++i) {
            // Points into the batch itself, so the batches must not change until the items are
            // drawn.
            m_static[i].facings = &batch.facings;
            m_static[i].seen = seen;
        }
    }
}

void SceneRenderer::addDynamicMeshes(const engine::Vector3& eye, std::uint32_t cullingMask) {
    for (const Drawn& drawn : m_dynamic) {
        const engine::Renderer& renderer = *drawn.renderer;
        if (!engine::LayerMask::contains(cullingMask, renderer.gameObject().layer())) continue;
        if (drawn.skinned) {
            // Deformed into world space, and only when the bones' box is in view.
            const engine::Bounds bounds = renderer.bounds();
            // addItems() tests the box again; testing it here first is what saves deforming a body
            // out of view.
            if (inFrustum(bounds))
                addItems(m_skinned.deformed(*drawn.skinned), kIdentity, bounds, renderer.sharedMaterials(),
                         eye, ProgramUse::Mesh);
            continue;
        }
        const GpuMesh& gpu = m_meshes.get(drawn.mesh);
        const engine::Matrix4& model = renderer.transform().localToWorldMatrix();
        // The mesh's box is in its own space, and the culling, the lights and the sorting need it
        // in the world.
        addItems(gpu, model, gpu.bounds.transformed(model), renderer.sharedMaterials(), eye,
                 ProgramUse::Mesh);
    }
}

void SceneRenderer::sortItems() {
    // Puts items that can share a draw next to each other and groups the rest by program and
    // material, to switch state less. The order follows addresses, which the depth test makes
    // harmless.
    std::sort(m_opaque.begin(), m_opaque.end(), [](const Item& a, const Item& b) {
        return std::tie(a.program, a.material, a.mesh, a.lights) <
               std::tie(b.program, b.material, b.mesh, b.lights);
    });
    std::sort(m_static.begin(), m_static.end(),
              [](const Item& a, const Item& b) { return a.distance < b.distance; });
    // Farthest first, so that nearer surfaces blend over those behind. The stable sort keeps one
    // object's passes and materials in the order they were added, as their distances are equal.
    std::stable_sort(m_transparent.begin(), m_transparent.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

void SceneRenderer::drawOpaque() {
    // Other code, such as the particle drawing, binds programs of its own, so what was remembered
    // from an earlier camera may no longer hold.
    m_program = nullptr;
    m_material = nullptr;
    glEnable(GL_DEPTH_TEST);
    // Equal depth has to pass, or the shading below would be rejected by the depth laid down just
    // before it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces wind clockwise in the engine's left-handed space.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    // Static batches first, near to far: their light is in their vertices, so they shade
    // cheaply and hide what is behind them from the rest.
    draw(m_static);
    // The others' depth first, so that each of their pixels is shaded once, by the surface
    // that shows there; that pays only when they hide each other, which objects whose boxes
    // together cover less than the screen do little.
    float covered = 0.0f;
    for (const Item& item : m_opaque)
        covered += item.screenShare;
    const GlProgram& depth = m_shaders.internal("Unlit/Color.vert", "Internal/Depth.frag");
    // Shares of 0.6 and 0.7 add up to 1.3 and get the depth pass; 0.3 and 0.4 do not.
    if (covered > 1.0f && depth) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        draw(m_opaque, &depth);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    draw(m_opaque);
}

void SceneRenderer::drawTransparent() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces leave the depth alone, so one does not hide another. Writing is turned on
    // again afterwards because clearing the depth buffer obeys this switch too.
    glDepthMask(GL_FALSE);
    draw(m_transparent);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

const GlObject* SceneRenderer::outlineArray(const engine::Outline& outline, std::size_t target,
                                            const GpuMesh& mesh, const std::vector<engine::Vector3>* turned) {
    OutlineMeshes& meshes = m_outlineMeshes[&outline];
    // A new entry, or another outline at a former one's address, starts with nothing built.
    if (meshes.outline.get() != &outline) meshes = OutlineMeshes{const_cast<engine::Outline*>(&outline)};
    const std::size_t count = outline.targets().size();
    // No buffer object is named 0, so a new slot differs from any mesh and is built below.
    // drawOutline() keeps pointers into these vectors, so the number of targets must not change
    // while it collects them.
    meshes.sources.resize(count, 0);
    meshes.arrays.resize(count);
    meshes.normals.resize(count);
    // The same vertex buffer means that the array still fits. Only normals turned by bones change
    // from frame to frame, and they go into the buffer already there.
    if (meshes.sources[target] == mesh.vertices.id()) {
        if (turned) {
            glBindBuffer(GL_ARRAY_BUFFER, meshes.normals[target].id());
            glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(turned->size() * sizeof(engine::Vector3)),
                            turned->data());
        }
        return &meshes.arrays[target];
    }

    // The mesh's own buffers, plus the smoothed normals the outline grows along.
    const std::vector<engine::Vector3>& smooth = turned ? *turned : outline.targets()[target].smoothNormals;
    GlObject array = GlObject::vertexArray(), normals = GlObject::buffer();
    glBindVertexArray(array.id());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.id());
    glEnableVertexAttribArray(kPosition);
    // The mesh's vertices are 8 floats apart with the position first; the smoothed normals lie in
    // a buffer of their own, tightly packed.
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, normals.id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(smooth.size() * sizeof(engine::Vector3)), smooth.data(),
                 turned ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glEnableVertexAttribArray(kSmoothNormal);
    glVertexAttribPointer(kSmoothNormal, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The vertex array records this binding, so it has to be made while the array is still bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.id());
    glBindVertexArray(0);
    meshes.sources[target] = mesh.vertices.id();
    meshes.arrays[target] = std::move(array);
    meshes.normals[target] = std::move(normals);
    return &meshes.arrays[target];
}

void SceneRenderer::drawOutline(const engine::Outline& outline, std::uint32_t cullingMask) {
    const engine::Material* mask = outline.maskMaterial().get();
    const engine::Material* fill = outline.fillMaterial().get();
    if (!mask || !fill) return;
    struct Target {
        const GlObject* array;
        const GpuMesh* mesh;
        const engine::Matrix4* model;
    };
    // Collected in full first, since the mask must cover all the targets before the fill starts;
    // otherwise one target's hull could paint over another.
    std::vector<Target> targets;
    for (std::size_t i = 0; i < outline.targets().size(); ++i) {
        const engine::Renderer* renderer = outline.targets()[i].renderer.get();
        if (!renderer || !renderer->isActiveAndEnabled()) continue;
        if (!engine::LayerMask::contains(cullingMask, renderer->gameObject().layer())) continue;
        std::shared_ptr<const engine::Mesh> mesh = meshOf(*renderer);
        const std::vector<engine::Vector3>& smooth = outline.targets()[i].smoothNormals;
        // The two buffers are read by the same indices, so there must be a normal for each vertex.
        if (!mesh || smooth.size() != mesh->vertices.size()) continue;
        // A deformed body's hull grows along its normals as its bones turn them.
        const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(renderer);
        if (skinned && skinned->skinned()) {
            const GpuMesh& gpu = m_skinned.deformed(*skinned);
            // m_turned is reused by the next target; outlineArray() uploads it straight away, so
            // nothing is lost.
            m_skinned.turn(*skinned, smooth, m_turned);
            targets.push_back({outlineArray(outline, i, gpu, &m_turned), &gpu, &kIdentity});
            continue;
        }
        const GpuMesh& gpu = m_meshes.get(mesh);
        targets.push_back(
            {outlineArray(outline, i, gpu, nullptr), &gpu, &renderer->transform().localToWorldMatrix()});
    }
    if (targets.empty()) return;
    auto pass = [&](const engine::Material& material) {
        const GlProgram& program = m_shaders.program(material.shader(), 0, ProgramUse::Mesh);
        if (!program) return;
        use(program, &material);
        // The material chooses whether the outline shows through what is in front of it; the usual
        // comparison is put back at the end.
        glDepthFunc(depthFunction(material.getFloat("_ZTest")));
        for (const Target& t : targets) {
            glBindVertexArray(t.array->id());
            // The outline's arrays leave the model attribute off, so it takes this one value.
            for (GLuint column = 0; column < 4; ++column)
                glVertexAttrib4fv(kModel + column, glm::value_ptr((*t.model)[int(column)]));
            glDrawElements(GL_TRIANGLES, t.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        }
    };
    glEnable(GL_STENCIL_TEST);
    // Clearing obeys the stencil mask, so it is opened first. The clear is done for each outline,
    // so that one outline's marks do not hold back the next one's fill.
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    // The mask marks where the meshes are...
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    // Only fragments that pass the depth test write the 1; the rest leave the stencil as it was.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    pass(*mask);
    // ...and the grown hull fills in around them, both faces so that no side is missed.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The fill is kept out of the marked pixels, which leaves just the rim that sticks out beyond
    // the meshes.
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_CULL_FACE);
    pass(*fill);
    // Goes back to the state drawOpaque() set up, which the next outline's mask relies on.
    glEnable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(0);
}

} // namespace app
