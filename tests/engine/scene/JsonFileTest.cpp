// Reading data files: the document read is the one the file holds, and reading takes time
// in proportion to the file, whatever its shape.
#include "tests/engine/core/TestWorld.h"

#include "engine/scene/JsonFile.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {
std::filesystem::path written(const std::string& name, const std::string& text) {
    std::filesystem::path file = coretest::freshFolder("json-" + name) / (name + ".json");
    std::ofstream(file, std::ios::binary) << text;
    return file;
}
} // namespace

TEST(JsonFile, ReadsTheDocumentTheFileHolds) {
    const std::string texts[] = {
        R"({"objects": [{"name": "A", "position": [1, -2.5, 3e2], "children": [{}, []]}], "n": null})",
        R"([0, -1, 18446744073709551615, 9223372036854775807, 1.5e-300, true, false, "", "\u00e9\n"])",
        R"({"same": 1, "same": 2, "nested": {"a": {"b": {"c": [[[]]]}}}})",
        R"("just a string")",
        "[]",
    };
    int i = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::filesystem::path file = written("doc" + std::to_string(i++), text);
        EXPECT_EQ(readJsonFile(file), Json::parse(text));
        std::filesystem::remove_all(file.parent_path());
    }
}

TEST(JsonFile, NestingToItsLimitIsReadAndOneLevelMoreRefused) {
    for (int levels : {kMaxJsonDepth, kMaxJsonDepth + 1}) {
        SCOPED_TRACE(levels);
        std::filesystem::path file =
            written("deep" + std::to_string(levels), std::string(levels, '[') + std::string(levels, ']'));
        if (levels <= kMaxJsonDepth) {
            EXPECT_EQ(readJsonFile(file).dump(), std::string(levels, '[') + std::string(levels, ']'));
        } else {
            EXPECT_THROW(readJsonFile(file), LoadError);
        }
        std::filesystem::remove_all(file.parent_path());
    }
}

TEST(JsonFile, AMillionSmallObjectsAreReadInLinearTime) {
    // Reading each closing object by rescanning its list took minutes for this file.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < 1000000; ++i)
        text += i ? ",{}" : "{}";
    text += "]}";
    std::filesystem::path file = written("million", text);
    auto start = std::chrono::steady_clock::now();
    Json data = readJsonFile(file);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(data["objects"].size(), 1000000u);
    EXPECT_LT(seconds, 20.0) << "even under the sanitizers, on a busy machine";
    std::filesystem::remove_all(file.parent_path());
}
