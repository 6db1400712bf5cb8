/*
 * Checks that a material keeps its property values through shader swaps, that copies change apart
 * from their source, and that bad material, shader and mesh paths fail with a counted error. Each
 * test builds its own rendertest::World, which registers the drawing types before the runtime
 * reads its data, and then loads through the runtime's resource cache or creates objects in it.
 * Failure tests open a LogCapture after the world and compare both the total number of errors and
 * the number holding an expected text. The path test works on a scratch copy of the data folder,
 * so the files it adds never touch the source tree.
 */
#include "RenderWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;

namespace {

// One property expectation. Float and vector properties share the Vector4 so that a single list
// can mix them; isFloat picks the getter, and y, z and w are ignored for a float.
struct Expected {
    const char* property;
    Vector4 value; // x holds a float property's value
    bool isFloat;
};

// Uses EXPECT, not ASSERT, so one wrong property does not hide the others; the message joins the
// property name and the stage given in when.
void expectValues(const Material& m, std::initializer_list<Expected> values, const char* when) {
    for (const Expected& e : values) {
        if (e.isFloat) {
            EXPECT_FLOAT_EQ(m.getFloat(e.property), e.value.x) << e.property << " " << when;
        } else {
            EXPECT_EQ(m.getVector(e.property), e.value) << e.property << " " << when;
        }
    }
}

} // namespace

// Test/Lit: _Color white, _Glossiness 0.5. Test/Glow: _Color red, _Power 2, _Offset (1, 2, 3, 4).
TEST(Material, ValuesBelongToTheMaterialAcrossShaderSwaps) {
    rendertest::World world;
    Material m(Shader::find("Test/Lit"));
    m.setFloat("_Glossiness", 0.8f);
    m.setFloat("_Unknown", 7.0f); // no shader declares it; kept all the same

    // The swap adds just the defaults the material has no value for: _Power and _Offset arrive as
    // 2 and (1, 2, 3, 4), while _Color stays white although this shader's default is red.
    m.setShader(Shader::find("Test/Glow"));
    expectValues(m,
                 {{"_Glossiness", {0.8f, 0, 0, 0}, true},
                  {"_Unknown", {7, 0, 0, 0}, true},
                  {"_Color", {1, 1, 1, 1}, false}, // already set by the first shader: not the new default
                  {"_Power", {2, 0, 0, 0}, true},
                  {"_Offset", {1, 2, 3, 4}, false}},
                 "after the swap");

    m.setFloat("_Power", 5.0f);
    m.setColor(Color{0, 0, 1, 1});
    // Going back must neither drop _Power, which Test/Lit does not declare, nor reset _Glossiness
    // from 0.8 to that shader's default of 0.5.
    m.setShader(Shader::find("Test/Lit"));
    expectValues(m,
                 {{"_Power", {5, 0, 0, 0}, true},
                  {"_Color", {0, 0, 1, 1}, false},
                  {"_Glossiness", {0.8f, 0, 0, 0}, true}},
                 "after swapping back");
    // setColor and color() work on the _Color property, so the value just read by name has to come
    // back here too.
    EXPECT_EQ(m.color(), (Color{0, 0, 1, 1}));
    // An unset float reads as 0, which a stored 0 would also give; hasProperty tells them apart.
    // Asking it after the read also shows that reading adds no entry.
    EXPECT_EQ(m.getFloat("_NeverSet"), 0.0f);
    EXPECT_FALSE(m.hasProperty("_NeverSet"));
}

TEST(Material, CopiesChangeApart) {
    rendertest::World world;
    auto original = world.runtime.resources().load<Material>("Materials/Wood");
    ASSERT_TRUE(original);
    Material copy(*original);
    EXPECT_EQ(copy.name, "Wood");
    EXPECT_EQ(copy.shader(), original->shader());
    // Shader and texture are compared as handles: the copy refers to the same ones and does not
    // duplicate them.
    EXPECT_EQ(copy.mainTexture(), original->mainTexture());
    EXPECT_TRUE(copy.path().empty()) << "a copy is not the resource";

    copy.setColor(Color{0, 1, 0, 1});
    // Test/Glow's defaults go into the copy's values. If the two shared one set of values, _Power
    // would turn up in the original and the hasProperty check below would fail.
    copy.setShader(Shader::find("Test/Glow"));
    EXPECT_EQ(original->color(), (Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(original->shader()->name(), "Test/Lit");
    EXPECT_FALSE(original->hasProperty("_Power"));
    EXPECT_EQ(original->getVector("_Extra"), Vector4(1, 2, 3, 4));
}

TEST(Material, RendererMaterialIsItsOwnCopyMadeOnce) {
    rendertest::World world;
    auto wood = world.runtime.resources().load<Material>("Materials/Wood");
    auto& a = world.runtime.createObject("a").addComponent<MeshRenderer>();
    auto& b = world.runtime.createObject("b").addComponent<MeshRenderer>();
    // The same material fills both slots, so a copy made for one slot can be told from the other
    // slot's content.
    a.setSharedMaterials({wood, wood});
    b.setSharedMaterial(wood);

    // The first call copies slot 0's material and puts the copy in the slot; later calls return
    // that same pointer, so changes made through it are kept.
    std::shared_ptr<Material> own = a.material();
    EXPECT_NE(own, wood);
    EXPECT_EQ(own->name, "Wood (Instance)");
    EXPECT_EQ(a.material(), own) << "made once";
    own->setColor(Color{1, 0, 0, 1});
    EXPECT_EQ(wood->color(), (Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(b.sharedMaterial(), wood);
    EXPECT_EQ(a.sharedMaterials()[1], wood) << "only slot 0 is copied";

    // Asks for an own copy in every slot. Slot 0 already has one and keeps it, slot 1 is copied
    // now, and a second call gives the same pointers.
    std::vector<std::shared_ptr<Material>> all = a.materials();
    EXPECT_EQ(all[0], own);
    EXPECT_NE(all[1], wood);
    EXPECT_EQ(a.materials(), all);

    a.setMaterial(wood); // a shared material put back is copied again when asked for
    EXPECT_NE(a.material(), wood);
    // With no material set there is nothing to copy, and the result is null.
    EXPECT_EQ(world.runtime.createObject("c").addComponent<MeshRenderer>().material(), nullptr);
}

TEST(Material, BadResourcesAreOneError) {
    rendertest::World world;
    LogCapture log;
    EXPECT_EQ(world.runtime.resources().load<Material>("Materials/NoShader"), nullptr);
    // The second load must fail without logging again: the total of 2 below covers both calls, and
    // would grow if the failure were not remembered.
    EXPECT_EQ(world.runtime.resources().load<Material>("Materials/NoShader"), nullptr);
    EXPECT_EQ(log.errors("NoShader.json, field 'shader': no shader 'Test/Missing'"), 1);
    EXPECT_EQ(log.errors(), 2) << "the missing shader's own error, and the material's";
}

// A texture, shader or mesh path that climbs out of its folder is one error naming the file
// and field, and nothing outside is read.
TEST(Material, PathsThatLeaveTheirFolderAreOneErrorNamingTheFileAndField) {
    // The process id keeps test processes running at the same time out of each other's folder.
    auto root =
        std::filesystem::temp_directory_path() / ("sextahora-render-paths-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id has to go first, because the copy below
    // has no overwrite option and fails on files that already exist.
    std::filesystem::remove_all(root);
    std::filesystem::copy(rendertest::dataRoot(), root, std::filesystem::copy_options::recursive);
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a world reads it. It creates no folders; those come from the copy above.
    auto write = [&](const std::string& file, const std::string& text) {
        std::ofstream(root / file) << text;
    };
    write("Resources/Materials/OutTexture.json",
          R"({"shader": "Test/Lit", "properties": {"_MainTex": "../../Resources/Textures/Checker"}})");
    write("Resources/Materials/OutShader.json", R"({"shader": "../shaders/Test/Lit"})");
    // An absolute path needs no ".." to get out: joining one to a folder with std::filesystem's /
    // operator discards the folder.
    write("scenes/OutMesh.json",
          R"({"objects": [{"name": "M", "components": [{"type": "MeshFilter", "mesh": "/etc/hosts"}]}]})");
    // load returns whether loading succeeded, so each case must give false; where is the text its
    // one error has to contain.
    struct Case {
        const char* name;
        std::function<bool(rendertest::World&)> load;
        const char* where;
    };
    const Case cases[] = {
        {"a texture",
         [](auto& w) {
             // The lambda's parameter is auto, so w has a dependent type and the call to load
             // needs the template keyword.
             return w.runtime.resources().template load<Material>("Materials/OutTexture") != nullptr;
         },
         "OutTexture.json, field 'properties._MainTex': the resource path '../../Resources/Textures/Checker' "
         "leaves"},
        {"a shader",
         [](auto& w) {
             return w.runtime.resources().template load<Material>("Materials/OutShader") != nullptr;
         },
         "OutShader.json, field 'shader': the resource path '../shaders/Test/Lit' leaves"},
        {"a mesh", [](auto& w) { return w.runtime.loadSceneNow("OutMesh"); },
         "OutMesh.json, object 'M', field 'MeshFilter.mesh': the resource path '/etc/hosts' leaves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case reads the scratch root afresh, so no cached resource or
        // earlier error carries over.
        rendertest::World world(root);
        LogCapture log;
        EXPECT_FALSE(c.load(world));
        EXPECT_EQ(log.errors(c.where), 1);
        // Together with the line above: the expected error is there once, and no other error comes
        // with it.
        EXPECT_EQ(log.errors(), 1);
    }
    // The EXPECT checks above do not return early, so the folder is removed after a failed check
    // as well.
    std::filesystem::remove_all(root);
}
