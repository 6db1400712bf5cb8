/*
 * Builds a Mesh from a parsed JSON object, checking each part before later steps rely on it.
 * readMeshData drives the helpers in a fixed order: the vertices come first because counts and
 * corner indices are checked against them, then the triangles, from which missing normals are
 * computed, and the bind poses before the bone weights that index them. The LoadContext passed
 * through carries the field being read, so a helper sets it before a check that can fail. A failed
 * check throws, so no half-read mesh is returned.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kWeightSumTolerance = 0.01f;

// Reads one key of the file's object into out, naming it in errors.
template <class V> void readKey(const Json& json, const char* key, V& out, LoadContext& context) {
    context.field = key;
    // at() throws the JSON library's own error on a missing key, so callers check that the key
    // exists first and report it with the field's name.
    Codec<V>::read(json.at(key), out, context);
}

// A list of one value per vertex, or none.
template <class V>
void perVertex(const Json& json, const char* key, std::vector<V>& out, std::size_t vertices,
               LoadContext& context) {
    // An absent key leaves the list empty, which readMeshData takes as the sign to fill it in. A
    // list that is present but empty fails below, since the triangles read earlier prove there is
    // at least one vertex.
    if (!json.contains(key)) return;
    readKey(json, key, out, context);
    if (out.size() != vertices)
        context.fail(fmt::format("{} entries for {} vertices: one a vertex", out.size(), vertices));
}

void readTriangles(const Json& json, Mesh& mesh, LoadContext& context) {
    context.field = "triangles";
    if (!json.contains("triangles")) context.fail("a mesh needs at least one triangle");
    const Json& list = json.at("triangles");
    if (!list.is_array() || list.empty()) context.fail("expected a list of at least one triangle");
    for (std::size_t t = 0; t < list.size(); ++t) {
        context.field = fmt::format("triangles[{}]", t);
        const Json& corners = list[t];
        if (!corners.is_array() || corners.size() != 3) context.fail("a triangle is three vertex indices");
        for (const Json& corner : corners) {
            auto index = readNumber<std::uint32_t>(corner, context);
            // With 3 vertices, 0 to 2 pass and 3 fails, so code following the indices stays inside
            // the vertex list.
            if (index >= mesh.vertices.size())
                context.fail(fmt::format("vertex {} past the {} vertices", index, mesh.vertices.size()));
            mesh.indices.push_back(index);
        }
    }
}

Matrix4 readBindpose(const Json& rows, std::size_t bone, LoadContext& context) {
    context.field = fmt::format("bindposes[{}]", bone);
    if (!rows.is_array() || rows.size() != 4) context.fail("a bind pose is four rows of four numbers");
    Matrix4 m(1.0f);
    Vector4 values;
    for (int row = 0; row < 4; ++row) {
        Codec<Vector4>::read(rows[std::size_t(row)], values, context);
        // The file lists rows but the matrix is indexed column first, so the two swap here: a
        // second row of 0, 1, 0, -1 puts -1 in m[3][1], the Y translation.
        for (int column = 0; column < 4; ++column)
            m[column][row] = values[column];
    }
    // After the loop values still holds the fourth row. The comparison is exact, so even 0.9999 in
    // the last place fails.
    if (values != Vector4(0, 0, 0, 1)) context.fail("a bind pose is affine: its last row is 0, 0, 0, 1");
    return m;
}

BoneWeight readBoneWeight(const Json& node, std::size_t vertex, std::size_t bones, LoadContext& context) {
    const std::string at = fmt::format("boneWeights[{}]", vertex);
    context.field = at;
    if (!node.is_object()) context.fail("expected an object with \"bones\" and \"weights\"");
    for (const auto& item : node.items()) {
        if (item.key() != "bones" && item.key() != "weights")
            context.fail(fmt::format("unknown key '{}': a weight has \"bones\" and \"weights\"", item.key()));
    }
    std::vector<std::uint32_t> indices;
    std::vector<float> weights;
    // Both keys are checked before either is read, as the at() calls below need them.
    for (const char* key : {"bones", "weights"}) {
        context.field = at + "." + key;
        if (!node.contains(key)) context.fail("this key is required");
    }
    context.field = at + ".bones";
    Codec<std::vector<std::uint32_t>>::read(node.at("bones"), indices, context);
    // The lists are read at full length into vectors and measured here, before they are copied
    // into the fixed arrays of BoneWeight.
    if (indices.empty() || indices.size() > BoneWeight::kMaxBones)
        context.fail(
            fmt::format("{} bones: a vertex moves with one to {}", indices.size(), BoneWeight::kMaxBones));
    for (std::uint32_t index : indices) {
        if (index >= bones) context.fail(fmt::format("bone {} past the {} bind poses", index, bones));
    }
    context.field = at + ".weights";
    Codec<std::vector<float>>::read(node.at("weights"), weights, context);
    if (weights.size() != indices.size())
        context.fail(fmt::format("{} weights for {} bones: one a bone", weights.size(), indices.size()));
    float sum = 0.0f;
    for (float w : weights) {
        if (w < 0.0f) context.fail(fmt::format("weight {} is below 0", w));
        sum += w;
    }
    // Written as a negated "within" test so that a NaN sum fails too: NaN compares false with
    // everything and would slip past both the check for negative weights and a plain "greater
    // than".
    if (!(std::abs(sum - 1.0f) <= kWeightSumTolerance))
        context.fail(fmt::format("the weights sum to {}, not 1", sum));
    BoneWeight weight;
    for (std::size_t k = 0; k < indices.size(); ++k) {
        weight.bones[k] = indices[k];
        // The sum is near 1 by now, so this never divides by zero. Weights 0.5 and 0.495 sum to
        // 0.995 and become about 0.5025 and 0.4975. Slots past the list keep bone 0 with weight 0.
        weight.weights[k] = weights[k] / sum;
    }
    return weight;
}

void readSkin(const Json& json, Mesh& mesh, LoadContext& context) {
    const bool weights = json.contains("boneWeights"), poses = json.contains("bindposes");
    if (!weights && !poses) return;
    // Names the key that is absent, not the one found, so the error points at what has to be
    // added.
    context.field = weights ? "bindposes" : "boneWeights";
    if (weights != poses) context.fail("a skinned mesh has both \"boneWeights\" and \"bindposes\"");
    const Json& rows = json.at("bindposes");
    if (!rows.is_array() || rows.empty()) context.fail("expected a list of at least one bind pose");
    for (std::size_t bone = 0; bone < rows.size(); ++bone)
        mesh.bindposes.push_back(readBindpose(rows[bone], bone, context));
    const Json& list = json.at("boneWeights");
    context.field = "boneWeights";
    if (!list.is_array()) context.fail("expected a list of one weight a vertex");
    if (list.size() != mesh.vertices.size())
        context.fail(
            fmt::format("{} entries for {} vertices: one a vertex", list.size(), mesh.vertices.size()));
    for (std::size_t v = 0; v < list.size(); ++v)
        mesh.boneWeights.push_back(readBoneWeight(list[v], v, mesh.bindposes.size(), context));
}

} // namespace

std::shared_ptr<Mesh> readMeshData(const Json& json, LoadContext& context) {
    context.object.clear();
    context.field.clear();
    if (!json.is_object()) context.fail("expected an object");
    static const char* const kKeys[] = {"vertices",  "normals",     "uvs",
                                        "triangles", "boneWeights", "bindposes"};
    for (const auto& item : json.items()) {
        context.field = item.key();
        // Without this a misspelt optional key, such as "normal", would pass unnoticed and
        // computed normals would replace the ones in the file.
        if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return item.key() == k; }))
            context.fail("unknown key");
    }
    auto mesh = std::make_shared<Mesh>();
    context.field = "vertices";
    if (!json.contains("vertices")) context.fail("this key is required");
    readKey(json, "vertices", mesh->vertices, context);
    readTriangles(json, *mesh, context);
    perVertex(json, "normals", mesh->normals, mesh->vertices.size(), context);
    perVertex(json, "uvs", mesh->uvs, mesh->vertices.size(), context);
    // Needs the triangles already read, as the normals are averaged from their faces.
    if (mesh->normals.empty()) mesh->recalculateNormals();
    if (mesh->uvs.empty()) mesh->uvs.assign(mesh->vertices.size(), Vector2(0.0f));
    readSkin(json, *mesh, context);
    context.field.clear();
    return mesh;
}

} // namespace engine
