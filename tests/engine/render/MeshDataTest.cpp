/*
 * Checks the reading of JSON meshes, from single fields up to whole files loaded through the
 * resource cache. One test loads a skinned and a rigid mesh and looks at the values that come out.
 * The next calls readMeshData directly on a valid document spoiled in one place at a time, and
 * expects a LoadError naming the file and the field. The last goes back through the cache, where
 * such a failure becomes a null mesh and one logged error.
 */
#include "RenderWorld.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshData.h"
#include "engine/scene/Resources.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

TEST(MeshData, JsonMeshesCarryTheirBoneWeightsAndBindPoses) {
    rendertest::World world;
    LogCapture log;
    auto arm = world.runtime.resources().load<Mesh>("Meshes/Arm");
    // ASSERT stops the test here; the checks below dereference the pointer and index its lists.
    ASSERT_TRUE(arm);
    ASSERT_TRUE(arm->skinned());
    EXPECT_EQ(arm->vertices.size(), 6u);
    // The triangles come out as one flat list, three indices each: 12 indices make four triangles,
    // and the two quads they form share vertices 2 and 3.
    EXPECT_EQ(arm->indices, (std::vector<std::uint32_t>{0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3}));
    ASSERT_EQ(arm->boneWeights.size(), 6u);
    // Vertex 3 is on the shared middle row, so it has two bones; slot n of bones goes with slot n
    // of weights.
    EXPECT_EQ(arm->boneWeights[3].bones[0], 1u);
    EXPECT_EQ(arm->boneWeights[3].weights[1], 0.5f);
    EXPECT_EQ(arm->boneWeights[3].weights[2], 0.0f) << "unused slots weigh nothing";
    EXPECT_FLOAT_EQ(arm->boneWeights[4].weights[0], 1.0f) << "a sum near 1 is made exact";
    ASSERT_EQ(arm->bindposes.size(), 2u);
    // glm stores matrices by column while the file writes rows, so the reader has to transpose.
    // This bind pose takes the joint at (0, 1, 0) to the origin; read untransposed, a translation
    // would sit in the bottom row and leave the point at (0, 1, 0).
    EXPECT_EQ(Vector3(arm->bindposes[1] * Vector4(0, 1, 0, 1)), Vector3(0)) << "rows as written";
    // The uv list is as long as the vertex list, filled with zeros, so both can be indexed alike.
    EXPECT_EQ(arm->uvs, std::vector<Vector2>(6, Vector2(0.0f)));

    // Without normals they come from the faces; without a skin the mesh is rigid.
    auto plate = world.runtime.resources().load<Mesh>("Meshes/Plate");
    ASSERT_TRUE(plate);
    EXPECT_FALSE(plate->skinned());
    EXPECT_TRUE(plate->boneWeights.empty());
    EXPECT_EQ(plate->normals, std::vector<Vector3>(4, Vector3(0, 0, -1)));
    EXPECT_EQ(log.errors(), 0);
}

TEST(MeshData, BadDataIsAnErrorNamingTheFileAndTheField) {
    // Has to be valid in every respect: each case below changes one thing, so the error can come
    // from that change alone. Four vertices, two triangles and two bind poses give the limits
    // named in the messages.
    const Json good = Json::parse(R"({
        "vertices": [[0, 0, 0], [0, 1, 0], [1, 1, 0], [1, 0, 0]],
        "triangles": [[0, 1, 2], [0, 2, 3]],
        "boneWeights": [{"bones": [0], "weights": [1]}, {"bones": [0, 1], "weights": [0.5, 0.5]},
                        {"bones": [1], "weights": [1]}, {"bones": [1], "weights": [1]}],
        "bindposes": [[[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]],
                      [[1, 0, 0, 0], [0, 1, 0, -1], [0, 0, 1, 0], [0, 0, 0, 1]]]})");
    // spoil edits a copy of the good document in place; message is the text expected right after
    // the file name.
    struct Case {
        const char* what;
        std::function<void(Json&)> spoil;
        const char* message;
    };
    // Indices start at 0, so vertex 4 and bone 2 are the first values out of range for 4 vertices
    // and 2 bind poses.
    const Case cases[] = {
        {"an unknown key", [](Json& j) { j["colors"] = Json::array(); }, "field 'colors': unknown key"},
        {"no vertices", [](Json& j) { j.erase("vertices"); }, "field 'vertices': this key is required"},
        {"a vertex of two numbers",
         [](Json& j) {
             j["vertices"][1] = {0, 1};
         },
         "field 'vertices': expected a list of 3 numbers"},
        {"no triangles", [](Json& j) { j.erase("triangles"); }, "field 'triangles': a mesh needs"},
        {"a triangle of two corners",
         [](Json& j) {
             j["triangles"][1] = {0, 2};
         },
         "field 'triangles[1]': a triangle is three vertex indices"},
        {"a corner past the vertices", [](Json& j) { j["triangles"][1][2] = 4; },
         "field 'triangles[1]': vertex 4 past the 4 vertices"},
        {"a negative corner", [](Json& j) { j["triangles"][0][0] = -1; },
         "field 'triangles[0]': -1 does not fit"},
        {"normals short of the vertices",
         [](Json& j) {
             j["normals"] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
         },
         "field 'normals': 3 entries for 4 vertices"},
        {"uvs past the vertices",
         [](Json& j) {
             j["uvs"] = Json::array({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}});
         },
         "field 'uvs': 5 entries for 4 vertices"},
        {"weights without bind poses", [](Json& j) { j.erase("bindposes"); },
         "field 'bindposes': a skinned mesh has both"},
        {"bind poses without weights", [](Json& j) { j.erase("boneWeights"); },
         "field 'boneWeights': a skinned mesh has both"},
        {"weights short of the vertices", [](Json& j) { j["boneWeights"].erase(3); },
         "field 'boneWeights': 3 entries for 4 vertices"},
        {"a bone past the bind poses", [](Json& j) { j["boneWeights"][2]["bones"] = {2}; },
         "field 'boneWeights[2].bones': bone 2 past the 2 bind poses"},
        {"weights that sum to 0.8",
         [](Json& j) {
             // Only the second weight changes, from 0.5 to 0.3, which makes the sum 0.8.
             j["boneWeights"][1]["weights"] = {0.5, 0.3};
         },
         "field 'boneWeights[1].weights': the weights sum to 0.8, not 1"},
        {"a weight below 0",
         [](Json& j) {
             // 1.5 and -0.5 still sum to 1, so the sum check cannot catch this; the sign needs a
             // check of its own.
             j["boneWeights"][1]["weights"] = {1.5, -0.5};
         },
         "field 'boneWeights[1].weights': weight -0.5 is below 0"},
        {"a weight per bone",
         [](Json& j) {
             // The weights sum to 1, leaving the mismatch with the single bone as the one thing
             // wrong.
             j["boneWeights"][0]["weights"] = {0.5, 0.5};
         },
         "field 'boneWeights[0].weights': 2 weights for 1 bones"},
        {"five bones on a vertex",
         [](Json& j) {
             // Json turns a list of pairs that each start with a string into an object, here with
             // the keys bones and weights. Five weights of 0.2 match the five bones and sum to 1,
             // so just the limit of four is broken.
             j["boneWeights"][0] = {{"bones", {0, 1, 0, 1, 0}}, {"weights", {0.2, 0.2, 0.2, 0.2, 0.2}}};
         },
         "field 'boneWeights[0].bones': 5 bones: a vertex moves with one to 4"},
        {"a vertex of no bones",
         [](Json& j) {
             // Two empty lists agree in length, so the count of bones itself has to be checked.
             j["boneWeights"][0] = {{"bones", Json::array()}, {"weights", Json::array()}};
         },
         "field 'boneWeights[0].bones': 0 bones"},
        {"a weight without its bones", [](Json& j) { j["boneWeights"][0].erase("bones"); },
         "field 'boneWeights[0].bones': this key is required"},
        {"a bind pose that is not affine",
         [](Json& j) {
             // An affine matrix ends in the row 0, 0, 0, 1; the 1 in the third column breaks that.
             j["bindposes"][1][3] = {0, 0, 1, 1};
         },
         "field 'bindposes[1]': a bind pose is affine"},
        {"a bind pose of three rows", [](Json& j) { j["bindposes"][0].erase(3); },
         "field 'bindposes[0]': a bind pose is four rows of four numbers"},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, since spoil changes its argument and the cases must not add up.
        Json spoiled = good;
        c.spoil(spoiled);
        // The path given here is the file name the error message begins with; no such file is
        // opened.
        LoadContext context("Meshes/Bad.json");
        try {
            readMeshData(spoiled, context);
            // Reached only if nothing was thrown, that is, if the spoiled document was accepted.
            ADD_FAILURE() << c.what << ": read";
        } catch (const LoadError& e) {
            // Searches for the text and does not compare the whole message, so the expected
            // strings can stop before its end.
            EXPECT_NE(std::string(e.what()).find(std::string("Meshes/Bad.json, ") + c.message),
                      std::string::npos)
                << c.what << ": " << e.what();
        }
    }
    // The unspoiled document must read without an error; otherwise the cases above could fail for
    // a reason of its own.
    LoadContext context("Meshes/Good.json");
    EXPECT_TRUE(readMeshData(good, context)->skinned());
}

TEST(MeshData, ABadFileLoadsAsNoMeshWithOneError) {
    rendertest::World world;
    LogCapture log;
    EXPECT_EQ(world.runtime.resources().load<Mesh>("Meshes/HeavyWeight"), nullptr);
    // A repeated load gives null again but adds no second error, as the total below shows.
    EXPECT_EQ(world.runtime.resources().load<Mesh>("Meshes/HeavyWeight"), nullptr);
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(log.errors("HeavyWeight.json, field 'boneWeights[1].weights': the weights sum to 1.5, not 1"),
              1);
}
