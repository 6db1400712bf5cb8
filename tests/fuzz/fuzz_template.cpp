// A template file, instantiated into an empty scene, then a few frames.
#include "FuzzWorld.h"

#include "engine/scene/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeFile(fuzz::dataRoot() / "Resources" / "Fuzz" / "Plantilla.json",
                    {reinterpret_cast<const char*>(data), size});
    engine::LogCapture log;
    fuzz::World world;
    if (!world.runtime.loadSceneNow("EscenaSalida")) fuzz::broken("the game's exit scene loads");
    // Without a prefab both copies are skipped and the frames run on the scene alone.
    if (auto prefab = engine::Resources::load<engine::Prefab>("Fuzz/Plantilla")) {
        world.runtime.instantiate(*prefab);
        // A second copy from the same prefab: making the first must leave it fit for use again.
        world.runtime.instantiate(*prefab);
    }
    world.frames(3);
    return 0;
}
