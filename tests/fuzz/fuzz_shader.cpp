// A shader description, found by name and given to a material.
#include "FuzzWorld.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World::shared().next({"Fuzz"});
    fuzz::writeFile(fuzz::dataRoot() / "shaders" / "Fuzz.json", {reinterpret_cast<const char*>(data), size});
    engine::LogCapture log;
    if (auto shader = engine::Shader::find("Fuzz")) engine::Material material(shader);
    return 0;
}
