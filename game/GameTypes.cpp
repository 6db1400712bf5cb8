#include "GameTypes.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Core/CoreBootstrapper.h"
#include "Core/GameConfigurationAccesor.h"
#include "Events/EventController.h"
#include "Scripts/ManagerIdioma.h"
#include "Scripts/Sonidos.h"
#include "Scripts/TEST/FindClosestPoint.h"
#include "Scripts/UI/TextoTraductor.h"
#include "Scripts/UI_Canvas.h"
#include "TestBed/TestBed.h"
#include "Utilities/ConfigBasedSceneSkipper.h"
#include "Utilities/DebugRenderer.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Runtime.h"
#include "engine/fx/FxTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace game {

void registerTypes() {
    // The game's data uses every engine module's types.
    engine::registerRenderTypes();
    engine::registerFxTypes();
    engine::registerAudioTypes();
    engine::registerUiTypes();
    engine::registerAnimTypes();
    engine::registerPhysicsTypes();
    engine::registerNavTypes();

    using engine::TypeRegistry;
    TypeRegistry::add<GameConfigurationAccesor>("GameConfigurationAccesor");
    TypeRegistry::add<ConfigBasedSceneSkipper>("ConfigBasedSceneSkipper");
    TypeRegistry::add<EventController>("EventController");
    TypeRegistry::add<TestBed>("TestBed");
    TypeRegistry::add<EstadoJuego>("EstadoJuego");
    TypeRegistry::add<ManagerIdioma>("ManagerIdioma");
    TypeRegistry::add<TextoTraductor>("TextoTraductor");
    TypeRegistry::add<UI_Canvas>("UI_Canvas");
    TypeRegistry::add<Sonidos>("Sonidos");
    TypeRegistry::add<TEST::FindClosestPoint>("TEST.FindClosestPoint");
    TypeRegistry::add<Vesk::DebugRenderer>("Vesk.DebugRenderer");
    TypeRegistry::add<Vesk::DebugRendererTextElement>("Vesk.DebugRendererTextElement");
}

void install(engine::Runtime& runtime) {
    runtime.addStartupHook(&CoreBootstrapper::Spawn);
}

} // namespace game
