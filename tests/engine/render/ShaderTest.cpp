/*
 * Checks how shaders are found by name and what their descriptions contain. The first test asks
 * for good and faulty names in the test data and counts the logged errors; the second walks the
 * shipped shader folder and looks up each description by the name its path gives. Shader::find
 * takes no runtime, so a world on the right data folder has to be set up before it is called.
 */
#include "RenderWorld.h"

#include "engine/core/Log.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Shader, FindHitsAndMisses) {
    struct Case {
        const char* name;
        const char* error; // null: found
    };
    const Case cases[] = {
        {"Test/Lit", nullptr},
        {"Test/Nope", "Shader 'Test/Nope' not found"},
        {"Test/Misnamed",
         "Misnamed.json, field 'name': the file describes 'Test/SomethingElse', not 'Test/Misnamed'"},
        {"Test/BadType", "BadType.json, field 'properties._X': unknown property type 'matrix'"},
        {"Test/BadPass", "BadPass.json, field 'passes.fragmnet'"},
    };
    rendertest::World world;
    for (const Case& c : cases) {
        LogCapture log;
        std::shared_ptr<Shader> first = Shader::find(c.name);
        // For a faulty name both results are null and compare equal, so the error count of 1 is
        // what shows that a miss is reported only once.
        EXPECT_EQ(Shader::find(c.name), first) << c.name << ": found once per runtime";
        EXPECT_EQ(first != nullptr, c.error == nullptr) << c.name;
        EXPECT_EQ(log.errors(), c.error ? 1 : 0) << c.name;
        if (c.error) {
            EXPECT_EQ(log.errors(c.error), 1) << c.name << " should say " << c.error;
        }
    }
    auto lit = Shader::find("Test/Lit");
    ASSERT_TRUE(lit->findProperty("_MainTex"));
    EXPECT_EQ(lit->findProperty("_MainTex")->textureFill, "white");
    EXPECT_EQ(lit->passes().at(0).fragment, "Test/Lit.frag");
}

// The descriptions the game ships, each with its sources beside it once the window writes them.
TEST(Shader, ShippedDescriptionsAreValid) {
    const std::filesystem::path data = SEXTAHORA_SOURCE_DIR "/data";
    // Built on the shipped data folder instead of the default test data.
    rendertest::World world(data);
    LogCapture log;
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "shaders")) {
        if (entry.path().extension() != ".json") continue;
        // The name is the path below the shader folder without its extension, with forward slashes
        // on every platform: shaders/Hidden/TV.json becomes Hidden/TV.
        std::string name =
            std::filesystem::relative(entry.path(), data / "shaders").replace_extension().generic_string();
        std::shared_ptr<Shader> shader = Shader::find(name);
        ASSERT_TRUE(shader) << name;
        EXPECT_FALSE(shader->passes().empty()) << name;
        ++count;
    }
    EXPECT_EQ(log.errors(), 0);
    for (const char* name : {"Standard", "Unlit/Color", "Hidden/VHS", "Hidden/VHSwithLines", "Hidden/TV"}) {
        EXPECT_TRUE(Shader::find(name)) << name;
    }
    // Guards against a walk that finds hardly any files and so passes without checking much.
    EXPECT_GE(count, 7);
}
