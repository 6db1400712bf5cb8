/*
 * Runs the Outline component in a throwaway world and checks which renderers it gathers, what it
 * writes to its materials and what it logs when they are missing. Tests build a World, add cubes,
 * put an Outline on some of them and step frames by hand. Setters only mark the outline as
 * changed, so material values are read after a frame, while the width getter answers at once. The
 * last test swaps the data folder for a nearly empty one to reach the failure path.
 */
#include "engine/fx/Outline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/fx/FxTypes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

// Pairs a scratch folder, named after the process id so that parallel test processes do not share
// one, with a Runtime over the given data root. The comma expression registers the render and fx
// types before the Runtime is constructed.
struct World {
    explicit World(std::filesystem::path root = SEXTAHORA_SOURCE_DIR "/tests/engine/fx/data")
        : folder(std::filesystem::temp_directory_path() / ("sextahora-fx-" + std::to_string(::getpid()))),
          runtime(
              (registerRenderTypes(), registerFxTypes(), RuntimeOptions{std::move(root), folder, false})) {}
    ~World() { std::filesystem::remove_all(folder); }
    // Must stay declared before runtime: members initialise in declaration order, and the
    // runtime's options read this path.
    std::filesystem::path folder;
    Runtime runtime;

    GameObject& object(const char* name, Transform* parent = nullptr) {
        GameObject& o = runtime.createObject(name);
        if (parent) o.transform().setParent(parent);
        return o;
    }
    MeshRenderer& cube(const char* name, Transform* parent = nullptr) {
        GameObject& o = object(name, parent);
        o.addComponent<MeshFilter>().mesh = Mesh::primitive(PrimitiveType::Cube);
        return o.addComponent<MeshRenderer>();
    }
};

// Flattens the targets to raw pointers in their stored order, so one comparison covers both
// content and order. A target whose renderer is gone gives nullptr but keeps its place.
std::vector<Renderer*> covered(const Outline& outline) {
    std::vector<Renderer*> renderers;
    for (const Outline::Target& t : outline.targets())
        renderers.push_back(t.renderer.get());
    return renderers;
}

} // namespace

TEST(Outline, CoversTheActiveRenderersOfItsObjectAndChildren) {
    World world;
    MeshRenderer& root = world.cube("mueble");
    MeshRenderer& door = world.cube("puerta", &root.transform());
    // A skinned renderer with no mesh, two levels below the outline: it must still become a
    // target, only with no smoothed normals.
    auto& body = world.object("cuerpo", &door.transform()).addComponent<SkinnedMeshRenderer>();
    MeshRenderer& hidden = world.cube("oculto", &root.transform());
    hidden.gameObject().setActive(false);
    // Has no parent, so it lies outside the outlined hierarchy and must not show up.
    world.cube("vecino");

    auto& outline = root.gameObject().addComponent<Outline>();
    EXPECT_EQ(covered(outline), (std::vector<Renderer*>{&root, &door, &body}))
        << "hierarchy order; inactive children are left out";

    // Normals averaged over the three faces that meet at each cube corner.
    const Outline::Target& cube = outline.targets()[0];
    const Mesh& mesh = *root.drawnMesh();
    ASSERT_EQ(cube.smoothNormals.size(), mesh.vertices.size());
    // The expected normal is simply the direction from the cube's centre to the corner. At a
    // corner (h, h, h) the faces +x, +y and +z meet; their normals average to the direction (1, 1,
    // 1), about (0.577, 0.577, 0.577) at unit length, which is also the normalised vertex.
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        EXPECT_NEAR(glm::distance(cube.smoothNormals[i], glm::normalize(mesh.vertices[i])), 0.0f, 1e-5f) << i;
    }
    EXPECT_TRUE(outline.targets()[2].smoothNormals.empty()) << "no mesh, nothing to smooth";

    // Taking the door away takes its child "cuerpo" along, so two of the three entries turn null.
    // The list is neither shortened nor gathered again.
    world.runtime.destroy(door.gameObject());
    world.runtime.frame(1.0f / 60);
    EXPECT_EQ(covered(outline), (std::vector<Renderer*>{&root, nullptr, nullptr}))
        << "destroyed renderers read as none";
}

// One outline goes through the modes in turn, so a value left over from the previous mode would
// fail the next case. The flag must be up after the setters and down after one frame.
TEST(Outline, ModesSetTheDepthTestsAndWidthOnTheNextUpdate) {
    struct Case {
        Outline::Mode mode;
        CompareFunction mask, fill;
        float width;
    };
    const Case cases[] = {
        {Outline::Mode::OutlineAll, CompareFunction::Always, CompareFunction::Always, 3.66f},
        {Outline::Mode::OutlineVisible, CompareFunction::Always, CompareFunction::LessEqual, 3.66f},
        {Outline::Mode::OutlineHidden, CompareFunction::Always, CompareFunction::Greater, 3.66f},
        {Outline::Mode::OutlineAndSilhouette, CompareFunction::LessEqual, CompareFunction::Always, 3.66f},
        {Outline::Mode::SilhouetteOnly, CompareFunction::LessEqual, CompareFunction::Greater, 0.0f},
    };
    World world;
    auto& outline = world.cube("caja").gameObject().addComponent<Outline>();
    ASSERT_TRUE(outline.maskMaterial() && outline.fillMaterial());
    EXPECT_EQ(outline.maskMaterial()->name, "OutlineMask (Instance)");
    EXPECT_EQ(outline.fillMaterial()->name, "OutlineFill (Instance)");
    EXPECT_NE(outline.fillMaterial(),
              world.runtime.resources().load<Material>("Materials/OutlineFillBlendOff"));

    const Color colour{1, 1, 1, 0.32941177f};
    for (const Case& c : cases) {
        outline.setOutlineMode(c.mode);
        outline.setOutlineColor(colour);
        outline.setOutlineWidth(3.66f);
        EXPECT_TRUE(outline.needsUpdate());
        world.runtime.frame(1.0f / 60);
        EXPECT_FALSE(outline.needsUpdate());
        EXPECT_EQ(outline.maskMaterial()->getFloat("_ZTest"), float(c.mask)) << int(c.mode);
        EXPECT_EQ(outline.fillMaterial()->getFloat("_ZTest"), float(c.fill)) << int(c.mode);
        EXPECT_FLOAT_EQ(outline.fillMaterial()->getFloat("_OutlineWidth"), c.width) << int(c.mode);
        EXPECT_EQ(outline.fillMaterial()->getColor("_OutlineColor"), colour);
    }

    outline.setEnabled(false);
    outline.setOutlineWidth(1.0f);
    world.runtime.frame(1.0f / 60);
    // The frame above must not use up the change made while disabled; it stays pending until the
    // first frame after enabling.
    EXPECT_TRUE(outline.needsUpdate()) << "a disabled outline waits";
    outline.setEnabled(true);
    world.runtime.frame(1.0f / 60);
    // The loop ended on SilhouetteOnly, which forces the material width to 0 whatever width was
    // asked for, here 1.0.
    EXPECT_FLOAT_EQ(outline.fillMaterial()->getFloat("_OutlineWidth"), 0.0f) << "still silhouette only";
}

// The game follows its highlight setting through the creation hook: width back to the
// creation width when on, 0 when off.
TEST(Outline, CreationHookSeesTheCreationWidthOfEveryOutline) {
    World world;
    Event<bool> highlights;
    // Added before any outline exists, since an outline created earlier would not reach the hook.
    // Each listener is registered with its outline as owner, which ties its life to that outline.
    world.runtime.system<OutlineHooks>().created.add([&](Outline& o) {
        EXPECT_TRUE(o.targets().empty()) << "raised before the renderers are gathered";
        highlights.add([&o](bool on) { o.setOutlineWidth(on ? o.initialOutlineWidth : 0.0f); }, &o);
    });

    MeshRenderer& a = world.cube("a");
    MeshRenderer& b = world.cube("b");
    auto& wide = b.gameObject().addComponent<Outline>();
    auto& narrow = a.gameObject().addComponent<Outline>();
    narrow.setOutlineWidth(5.0f);
    EXPECT_EQ(narrow.initialOutlineWidth, 2.0f) << "taken at creation";

    GameObject& later = world.object("later");
    later.setActive(false);
    auto& waiting = later.addComponent<Outline>();
    // Set while the object is still inactive, so creation has not happened yet and this width
    // becomes the initial one. The 5.0 given to narrow came after its creation and leaves its
    // initial width at 2.
    waiting.setOutlineWidth(7.0f);
    later.setActive(true);
    EXPECT_EQ(waiting.initialOutlineWidth, 7.0f) << "created on first activation";

    highlights.raise(false);
    EXPECT_EQ(std::vector<float>({wide.outlineWidth(), narrow.outlineWidth(), waiting.outlineWidth()}),
              std::vector<float>({0, 0, 0}));
    // Switching on restores the creation widths, so narrow goes from 0 to 2 and not back to 5.
    highlights.raise(true);
    EXPECT_EQ(std::vector<float>({wide.outlineWidth(), narrow.outlineWidth(), waiting.outlineWidth()}),
              std::vector<float>({2, 2, 7}));

    world.runtime.destroy(wide);
    world.runtime.frame(1.0f / 60);
    // Without that removal this call would reach a destroyed outline through the captured
    // reference. Three listeners were added, so two remain.
    highlights.raise(false); // the destroyed outline's listener is gone with it
    EXPECT_EQ(highlights.count(), 2);
}

// Two outlines want the same two missing materials, which would be four errors if each outline
// reported its own. One per material path is expected, and the renderers are still gathered.
TEST(Outline, MissingMaterialsAreOneErrorEach) {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("sextahora-fx-bare-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    std::ofstream(root / "ProjectSettings.json") << R"({"tags": [], "layers": {}})";
    {
        // The inner scope ends the world before its data root is deleted below.
        World world(root);
        LogCapture log;
        auto& first = world.cube("a").gameObject().addComponent<Outline>();
        world.cube("b").gameObject().addComponent<Outline>();
        world.runtime.frame(1.0f / 60);
        EXPECT_EQ(first.maskMaterial(), nullptr);
        EXPECT_EQ(first.targets().size(), 1u);
        EXPECT_EQ(log.errors(), 2);
        EXPECT_EQ(log.errors("Materials/OutlineMask"), 1);
        EXPECT_EQ(log.errors("Materials/OutlineFillBlendOff"), 1);
    }
    std::filesystem::remove_all(root);
}
