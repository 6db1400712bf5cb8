// A template file, instantiated twice into an empty scene, then a few frames.
#include "FuzzWorld.h"

#include "engine/scene/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& world = fuzz::World::shared(fuzz::Services::LeftOut).next({"Fuzz/Plantilla"});
    fuzz::writeFile(fuzz::dataRoot() / "Resources" / "Fuzz" / "Plantilla.json",
                    {reinterpret_cast<const char*>(data), size});
    engine::LogCapture log;
    // next() leaves no scene, so one is loaded for the copies to go into.
    if (!world.runtime.loadSceneNow("Vacia")) fuzz::broken("an empty scene loads");
    if (auto prefab = engine::Resources::load<engine::Prefab>("Fuzz/Plantilla")) {
        world.runtime.instantiate(*prefab);
        // The second copy comes from the same prefab, so building the first must leave the prefab
        // fit for use again.
        world.runtime.instantiate(*prefab);
    }
    world.frames(3);
    return 0;
}
