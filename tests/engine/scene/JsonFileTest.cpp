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
        // Numbers keep the kind the library gives them: unsigned, signed or double, and
        // whole numbers past 64 bits become doubles.
        "[-0, 0, 1.0, 1E5, 1e+5, 0.5e-3, -2.25E-2, 18446744073709551616, -9223372036854775809, 1e-400]",
        // Every escape, a surrogate pair, and raw UTF-8 of two, three and four bytes.
        R"(["\"\\\/\b\f\n\r\t", "\u0000\u00f1\u65E5\ud83d\ude00", "ñ日本😀", {"ñ": "é"}])",
        " \t\r\n{ \"a\" : [ 1 , 2 ] , \"b\" :{}} \n",
        "\xEF\xBB\xBF[1]", // a byte-order mark, which the library skips
        std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'),
    };
    int i = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::filesystem::path file = written("doc" + std::to_string(i++), text);
        Json read = readJsonFile(file);
        EXPECT_EQ(read, Json::parse(text));
        EXPECT_EQ(read.dump(), Json::parse(text).dump()) << "the same kinds of number";
        std::filesystem::remove_all(file.parent_path());
    }
}

// What is not well-formed is refused in the library's words, with the line and column.
TEST(JsonFile, MalformedTextIsRefusedWithWhereAndWhy) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"[1,]", ":1:4: malformed JSON: syntax error while parsing value - unexpected ']'"},
        {"{\"a\": 01}",
         ":1:8: malformed JSON: syntax error while parsing object - unexpected number literal"},
        {"[\"\\udc00\"]", ":1:8: malformed JSON: '\"\\udc00'"},
        {"[\"\xC0\xAF\"]", ":1:3: malformed JSON: '\"\xC0'"},
        {"[\"a\x01\"]", ":1:4: malformed JSON: '\"a<U+0001>'"},
        {"[1e400]", "number overflow"},
        {"[tru]", ":1:5: malformed JSON: '[tru]'"},
        {"", ":1:1: malformed JSON: syntax error while parsing value - unexpected end of input"},
        {std::string(kMaxJsonDepth + 1, '['), "nested deeper than 128 levels"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::filesystem::path file = written("bad" + std::to_string(i++), c.text);
        try {
            readJsonFile(file);
            ADD_FAILURE() << "read";
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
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
