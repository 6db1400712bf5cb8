// The same bytes as an animator controller and as an animation clip, played on an object.
#include "FuzzWorld.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Both resources are forgotten here, so the loads below read this input's bytes and not the
    // last input's.
    fuzz::World& world = fuzz::World::shared(fuzz::Services::LeftOut).next({"Fuzz/Controlador", "Fuzz/Clip"});
    fuzz::writeFile(fuzz::dataRoot() / "Resources" / "Fuzz" / "Controlador.json", bytes);
    fuzz::writeFile(fuzz::dataRoot() / "Resources" / "Fuzz" / "Clip.json", bytes);
    engine::LogCapture log;
    // This scene does not depend on the input, so a failure to load it is a broken invariant and
    // not a refused file.
    if (!world.runtime.loadSceneNow("Vacia")) fuzz::broken("an empty scene loads");
    // Reading the clip is the whole check, so the result is dropped; null is a valid outcome.
    engine::Resources::load<engine::AnimationClip>("Fuzz/Clip");
    if (auto controller = engine::Resources::load<engine::AnimatorController>("Fuzz/Controlador")) {
        engine::GameObject& object = world.runtime.createObject("Animado");
        object.addComponent<engine::Animator>().setRuntimeAnimatorController(controller);
    }
    world.frames(5);
    return 0;
}
