/*
 * Connects the game's classes to the engine through three separate entry points. registerTypes
 * fills the engine's type registry, first with the engine modules' own types and then with the
 * game's, each game class under a fixed text name. install works on a runtime that already exists
 * and gives it the outline effect and the core's startup hook. useGameSceneVariant touches neither
 * of these: it checks a variant's name and its file, then records the replacement in the runtime
 * options. The registry has to be filled before scene data that names these types is loaded.
 */
#include "GameTypes.h"

#include "Ads/AdsManager.h"
#include "Ads/AdsTest.h"
#include "Ads/OpcionesDePrivacidad.h"
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Core/CoreBootstrapper.h"
#include "Core/GameConfigurationAccesor.h"
#include "EasterEggs/AdministradorCodigo.h"
#include "EasterEggs/CodigoEnEscena.h"
#include "Events/EventController.h"
#include "Scripts/AudioHD.h"
#include "Scripts/ManagerIdioma.h"
#include "Scripts/Musica.h"
#include "Scripts/Sonidos.h"
#include "Scripts/SonidosAmbiente.h"
#include "Scripts/TEST/FindClosestPoint.h"
#include "Scripts/UI/TextoTraductor.h"
#include "Scripts/UI_Canvas.h"
#include "TestBed/TestBed.h"
#include "Utilities/ConfigBasedSceneSkipper.h"
#include "Utilities/DebugRenderer.h"

// The player's movement, look and touch controls.
#include "ControladorFPS/Scripts/Player/Camara.h"
#include "ControladorFPS/Scripts/Player/ControladorPrimeraPersona.h"
#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"
#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "ControladorFPS/Scripts/Player/FP_FastTurn.h"
#include "ControladorFPS/Scripts/Player/FP_FootSteps.h"
#include "ControladorFPS/Scripts/Player/FP_Input.h"
#include "ControladorFPS/Scripts/Player/SeguirCharacter.h"
#include "ControladorFPS/Scripts/UI/FP_Button.h"
#include "ControladorFPS/Scripts/UI/FP_Joystick.h"
#include "ControladorFPS/Scripts/UI/FP_Lookpad.h"
#include "ControladorFPS/Scripts/UI/JoystickTouchArea.h"
#include "ControladorFPS/Temp/WeaponExample.h"
#include "Utility/DragRigidbody.h"
#include "Utility/ShootRigidbody.h"

// The menu, the yard intro, the ending and the exit scene.
#include "Scripts/CamaraFinal.h"
#include "Scripts/CargandoMenu.h"
#include "Scripts/ControladorAnunciosTemporizados.h"
#include "Scripts/EstadoEscenaSalida.h"
#include "Scripts/EstadoMenu.h"
#include "Scripts/Exterior.h"
#include "Scripts/Publicidad/Publicidad.h"
#include "Scripts/Recompensas.h"
#include "Scripts/UI/BotonJugar.h"
#include "Scripts/UI/DificultadSelector.h"
#include "Scripts/UI/UI_BloqueosEnLaPuerta.h"
#include "Scripts/UI/UI_Saltar.h"
#include "Services/AnalyticsLogger.h"
#include "Services/AuthController.h"
#include "Services/ConnectivityErrorPopup.h"
#include "Services/ConnectivityManager.h"
// The enemy and the player's side of the chase.
#include "Scripts/Agitacion.h"
#include "Scripts/AvisoPsicopataDespierte.h"
#include "Scripts/EstadoAlerta.h"
#include "Scripts/EstadoPatrulla.h"
#include "Scripts/EstadoPersecucion.h"
#include "Scripts/Jugador.h"
#include "Scripts/Pasos.h"
#include "Scripts/Psicopata.h"
#include "Scripts/PsicopataOutline.h"
#include "Scripts/PsicopataSkin.h"
#include "Scripts/PuntoCiego.h"
#include "Scripts/VistaPsicopata.h"
// Interaction: the things to act on, the hands, the view and the action controller.
#include "Scripts/Armas/Arma.h"
#include "Scripts/Armas/Bambu.h"
#include "Scripts/Armas/Cartucho.h"
#include "Scripts/Armas/Dardo.h"
#include "Scripts/Armas/Escopeta.h"
#include "Scripts/Cartera.h"
#include "Scripts/Controlador.h"
#include "Scripts/DispararRigidbody.h"
#include "Scripts/Elementos/Elemento.h"
#include "Scripts/Elementos/Informacion.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/Hueso.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/UI/Agacharse.h"
#include "Scripts/UI/BotonArrojar.h"
#include "Scripts/UI/BotonCerraduraPuerta.h"
#include "Scripts/UI/BotonDisparar.h"
#include "Scripts/UI/BotonesTactiles.h"
#include "Scripts/UI/DejarCaer.h"
#include "Scripts/UI/Disparar.h"
#include "Scripts/UI/Soltar.h"
#include "Scripts/UI/SoltarMascara.h"
#include "Scripts/Vista.h"
// The player's deaths, look-at and blink; the scene's hour.
#include "ControladorFPS/Scripts/UI/ConfigPanel.h"
#include "Scripts/EstadoEscena.h"
#include "Scripts/Mirar.h"
#include "Scripts/Mirar_A.h"
#include "Scripts/Parpadeo.h"
#include "Scripts/UI/ActivacionPorIdioma.h"
#include "Scripts/UI/AsignarVersionAutomaticamente.h"
#include "Scripts/UI/BotonConfiguracion.h"
#include "Scripts/UI/BotonDiscord.h"
#include "Scripts/UI/BotonIdioma.h"
#include "Scripts/UI/BotonMenu.h"
#include "Scripts/UI/BotonOpciones.h"
#include "Scripts/UI/BotonResumir.h"
#include "Scripts/UI/BotonSalir.h"
#include "Scripts/UI/BotonSkins.h"
#include "Scripts/UI/Copiar.h"
#include "Scripts/UI/DesactivarElementos.h"
#include "Scripts/UI/IdiomaSeleccion.h"
#include "Scripts/UI/SelectorDeSkins.h"
#include "Scripts/UI/TruquesPanel.h"
#include "Scripts/UI/UI_Cuadro.h"
#include "Scripts/UI/UI_Hora.h"
#include "Scripts/UI/UI_SonidoAlClickear.h"
// Doors, drawers, the final door with its locks, and the items.
#include "Scripts/Elementos/Botella.h"
#include "Scripts/Elementos/CajaDeMadera.h"
#include "Scripts/Elementos/Codigo.h"
#include "Scripts/Elementos/Espejo.h"
#include "Scripts/Elementos/Gancho.h"
#include "Scripts/Elementos/LlaveAzul.h"
#include "Scripts/Elementos/LlaveOxidada.h"
#include "Scripts/Elementos/LlaveRoja.h"
#include "Scripts/Elementos/Martillo.h"
#include "Scripts/Elementos/Mascara.h"
#include "Scripts/Elementos/MascaraModelo.h"
#include "Scripts/Elementos/Pinza.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Elementos/Soplete.h"
#include "Scripts/Elementos/Tenaza.h"
#include "Scripts/Elementos/Tirador.h"
#include "Scripts/Elementos/TrabaClavo.h"
#include "Scripts/Elementos/TrabaElectricidad.h"
#include "Scripts/Elementos/TrabaLlaveAzul.h"
#include "Scripts/Elementos/TrabaLlaveRoja.h"
#include "Scripts/Elementos/TrabaMadera.h"
#include "Scripts/Elementos/TrabaSoplete.h"
#include "Scripts/Elementos/Vestimenta.h"
// The house's fixtures, traps and zones, the clock, the passages and the small props.
#include "Scripts/Caida.h"
#include "Scripts/Elementos/Baul.h"
#include "Scripts/Elementos/CajaDeFusibles.h"
#include "Scripts/Elementos/CajaFuerte.h"
#include "Scripts/Elementos/Calefon.h"
#include "Scripts/Elementos/CamaraDeVigilancia.h"
#include "Scripts/Elementos/CamaraFotografica.h"
#include "Scripts/Elementos/CortadorDeElectricidad.h"
#include "Scripts/Elementos/Cuadro.h"
#include "Scripts/Elementos/Morza.h"
#include "Scripts/Elementos/Pasadiso.h"
#include "Scripts/Eventos/EventosAnimacion.h"
#include "Scripts/Eventos/EventosAudio.h"
#include "Scripts/Eventos/EventosCollider.h"
#include "Scripts/Eventos/EventosObjetos.h"
#include "Scripts/Guardado.h"
#include "Scripts/Inestable.h"
#include "Scripts/LightTag.h"
#include "Scripts/MurcielagoMovimiento.h"
#include "Scripts/PisoCrujiente.h"
#include "Scripts/Posicionar.h"
#include "Scripts/Reloj.h"
#include "Scripts/ZonaMortal.h"
#include "Scripts/ZonaPeligrosa.h"
#include "Scripts/ZonaPerro.h"
// The name of the element in view and the item cards.
#include "Scripts/UI/CamaraFotograficaUI.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"
// The screen effects, the per-floor culling and the settings' hooks on the picture.
#include "Scripts/BlackDistanceFog.h"
#include "Scripts/ColisionOptimizador.h"
#include "Scripts/Optimizador.h"
#include "Scripts/UI/ReactToTransparencyChanges.h"
#include "VHS Effect/OutlineHighlight.h"
#include "VHS Effect/TVCanvasControl.h"
#include "VHS Effect/TV_Effect.h"
#include "VHS Effect/VHSCanvasControl.h"
#include "VHS Effect/VHS_Effect.h"
#include "VHS Effect/VHS_EffectController.h"
#include "VHS Effect/VHS_MenuAnimation.h"
// The Halloween event.
#include "EventosEspeciales/Halloween/HalloweenAraña.h"
#include "EventosEspeciales/Halloween/HalloweenRisaBruja.h"
#include "EventosEspeciales/Halloween/HalloweenSpecialEvent.h"
#include "EventosEspeciales/Halloween/HalloweenSustos.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/fx/FxTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

#include <fmt/format.h>

#include <filesystem>

namespace game {

// Each add pairs a C++ class with the name typed beside it. The two are not tied together:
// renaming a class leaves its string as it was, and the compiler does not notice a misspelt one.
// Data that names a type depends on the string, so change it only together with that data. A new
// component needs its header included above and one line here.
void registerTypes() {
    // The game's data uses every engine module's types.
    engine::registerRenderTypes();
    engine::registerFxTypes();
    // HalloweenRisaBruja shows why the game needs this module: its one reflected field is a
    // reference to an engine AudioSource.
    engine::registerAudioTypes();
    engine::registerUiTypes();
    // HalloweenSustos refers to an engine Animator, and HalloweenAraña to an Animator and a
    // SplineFollower, so the Halloween scenes lean on these types as well as on the game's own.
    engine::registerAnimTypes();
    engine::registerPhysicsTypes();
    engine::registerNavTypes();

    using engine::TypeRegistry;
    TypeRegistry::add<GameConfigurationAccesor>("GameConfigurationAccesor");
    TypeRegistry::add<ConfigBasedSceneSkipper>("ConfigBasedSceneSkipper");
    // Declares only an awake and no reflected fields of its own, yet it still needs a name here
    // for a scene to be able to hold one.
    TypeRegistry::add<EventController>("EventController");
    TypeRegistry::add<TestBed>("TestBed");
    // Much of the game meets in this class through its static pointer. The trace alone reads the
    // pause counter, the seven stored settings and the code handed to the house from it, and
    // writes null for the pause and the settings while the pointer is empty.
    TypeRegistry::add<EstadoJuego>("EstadoJuego");
    TypeRegistry::add<ManagerIdioma>("ManagerIdioma");
    TypeRegistry::add<TextoTraductor>("TextoTraductor");
    TypeRegistry::add<UI_Canvas>("UI_Canvas");
    TypeRegistry::add<Sonidos>("Sonidos");
    // Reached through the static pointer Musica::musica. Both the pointer and its sound source may
    // be missing, and GameTrace checks the two in that order before it reads the volume.
    TypeRegistry::add<Musica>("Musica");
    TypeRegistry::add<SonidosAmbiente>("SonidosAmbiente");
    TypeRegistry::add<AudioHD>("AudioHD");
    // A class inside a namespace is registered with a dot where C++ writes a double colon, so
    // TEST::FindClosestPoint becomes "TEST.FindClosestPoint". The two Vesk classes below follow
    // the same rule; the C++ spelling in the string would register another name.
    TypeRegistry::add<TEST::FindClosestPoint>("TEST.FindClosestPoint");
    TypeRegistry::add<Vesk::DebugRenderer>("Vesk.DebugRenderer");
    TypeRegistry::add<Vesk::DebugRendererTextElement>("Vesk.DebugRendererTextElement");
    // The player's movement, look and touch controls.
    TypeRegistry::add<FP_Input>("FP_Input");
    // Its turn flag is static, so it belongs to the class and not to one player object: GameTrace
    // reads it without looking for the component.
    TypeRegistry::add<FP_FastTurn>("FP_FastTurn");
    // GameTrace expects this component on the same object as Jugador, the one tagged "Jugador".
    // When it is absent the trace reports the player as not crouched instead of failing.
    TypeRegistry::add<FP_Controller>("FP_Controller");
    TypeRegistry::add<FP_CameraLook>("FP_CameraLook");
    TypeRegistry::add<FP_FootSteps>("FP_FootSteps");
    TypeRegistry::add<SeguirCharacter>("SeguirCharacter");
    TypeRegistry::add<Camara>("Camara");
    TypeRegistry::add<ControladorPrimeraPersona>("ControladorPrimeraPersona");
    TypeRegistry::add<FP_Joystick>("FP_Joystick");
    TypeRegistry::add<JoystickTouchArea>("JoystickTouchArea");
    TypeRegistry::add<FP_Lookpad>("FP_Lookpad");
    TypeRegistry::add<FP_Button>("FP_Button");
    TypeRegistry::add<DragRigidbody>("DragRigidbody");
    TypeRegistry::add<ShootRigidbody>("ShootRigidbody");
    TypeRegistry::add<WeaponExample>("WeaponExample");
    // The menu, the yard intro, the ending and the exit scene.
    TypeRegistry::add<EstadoMenu>("EstadoMenu");
    // The easter-egg codes: typed in the menu, revealed in the house.
    TypeRegistry::add<AdministradorCodigo>("AdministradorCodigo");
    // The house's side of the codes. The menu's AdministradorCodigo and this class are found
    // separately by the trace, and the code the house received is read from EstadoJuego, so
    // neither side has to be present for the other to be reported.
    TypeRegistry::add<CodigoEnEscena>("CodigoEnEscena");
    // The ads and the menu's loading panel.
    TypeRegistry::add<AdsManager>("AdsManager");
    TypeRegistry::add<AdsTest>("AdsTest");
    TypeRegistry::add<OpcionesDePrivacidad>("OpcionesDePrivacidad");
    TypeRegistry::add<Publicidad>("Publicidad");
    TypeRegistry::add<Recompensas>("Recompensas");
    TypeRegistry::add<CargandoMenu>("CargandoMenu");
    TypeRegistry::add<ControladorAnunciosTemporizados>("ControladorAnunciosTemporizados");
    // Sign-in, analytics and the connectivity watchdog.
    TypeRegistry::add<AuthController>("AuthController");
    // Like AdsManager and ConnectivityManager, it is reached through a static Instance() that can
    // return null, so a caller tests the result first, as GameTrace does.
    TypeRegistry::add<AnalyticsLogger>("AnalyticsLogger");
    TypeRegistry::add<ConnectivityManager>("ConnectivityManager");
    TypeRegistry::add<ConnectivityErrorPopup>("ConnectivityErrorPopup");
    // From here to EstadoEscenaSalida the lines belong with EstadoMenu's group further up, the
    // menu, the yard intro, the ending and the exit scene, and not with the connectivity classes
    // just above.
    TypeRegistry::add<BotonJugar>("BotonJugar");
    TypeRegistry::add<DificultadSelector>("DificultadSelector");
    TypeRegistry::add<UI_BloqueosEnLaPuerta>("UI_BloqueosEnLaPuerta");
    TypeRegistry::add<Exterior>("Exterior");
    TypeRegistry::add<UI_Saltar>("UI_Saltar");
    TypeRegistry::add<CamaraFinal>("CamaraFinal");
    TypeRegistry::add<EstadoEscenaSalida>("EstadoEscenaSalida");
    // The enemy and the player's side of the chase.
    TypeRegistry::add<Jugador>("Jugador");
    // GameTrace finds the killer by C++ class with findObjectOfType, and writes null for him in a
    // scene that has none. His body mesh and his Agitacion are references that may be empty, so
    // each is tested before use.
    TypeRegistry::add<Psicopata>("Psicopata");
    TypeRegistry::add<EstadoPatrulla>("EstadoPatrulla");
    TypeRegistry::add<EstadoAlerta>("EstadoAlerta");
    TypeRegistry::add<EstadoPersecucion>("EstadoPersecucion");
    TypeRegistry::add<VistaPsicopata>("VistaPsicopata");
    TypeRegistry::add<PuntoCiego>("PuntoCiego");
    TypeRegistry::add<AvisoPsicopataDespierte>("AvisoPsicopataDespierte");
    TypeRegistry::add<PsicopataSkin>("PsicopataSkin");
    TypeRegistry::add<PsicopataOutline>("PsicopataOutline");
    TypeRegistry::add<Pasos>("Pasos");
    TypeRegistry::add<Agitacion>("Agitacion");
    // Interaction: the things to act on, the hands, the view and the action controller.
    TypeRegistry::add<Elemento>("Elemento");
    // The trace asks for every Objeto with the search's extra flag set, and adds up their
    // devoluciones; its comment says held items count too.
    TypeRegistry::add<Objeto>("Objeto");
    // Its cargada flag is the whole load: the trace turns it into 1 or 0, and uses null for an
    // empty hand, so an unloaded weapon and no weapon stay distinct.
    TypeRegistry::add<Arma>("Arma");
    TypeRegistry::add<Bambu>("Bambu");
    TypeRegistry::add<Dardo>("Dardo");
    TypeRegistry::add<Escopeta>("Escopeta");
    TypeRegistry::add<Cartucho>("Cartucho");
    TypeRegistry::add<DispararRigidbody>("DispararRigidbody");
    TypeRegistry::add<Informacion>("Informacion");
    TypeRegistry::add<Hueso>("Hueso");
    // Holds three hand slots, for an object, a weapon and a bone. Each can be empty independently
    // of the others, so code that reads one slot must not infer it from another.
    TypeRegistry::add<Cartera>("Cartera");
    TypeRegistry::add<Vista>("Vista");
    TypeRegistry::add<ObjetosEnMano>("ObjetosEnMano");
    TypeRegistry::add<Controlador>("Controlador");
    TypeRegistry::add<Agacharse>("Agacharse");
    TypeRegistry::add<DejarCaer>("DejarCaer");
    TypeRegistry::add<Soltar>("Soltar");
    TypeRegistry::add<SoltarMascara>("SoltarMascara");
    TypeRegistry::add<BotonCerraduraPuerta>("BotonCerraduraPuerta");
    TypeRegistry::add<Disparar>("Disparar");
    TypeRegistry::add<BotonDisparar>("BotonDisparar");
    TypeRegistry::add<BotonArrojar>("BotonArrojar");
    TypeRegistry::add<BotonesTactiles>("BotonesTactiles");
    // The player's deaths, look-at and blink; the scene's hour.
    TypeRegistry::add<Mirar_A>("Mirar_A");
    TypeRegistry::add<Mirar>("Mirar");
    TypeRegistry::add<Parpadeo>("Parpadeo");
    // Carries the in-game hour behind the static pointer EstadoEscena::estadoEscena, which is
    // empty in scenes without it; the trace then writes null, which differs from hour 0.
    TypeRegistry::add<EstadoEscena>("EstadoEscena");
    TypeRegistry::add<UI_Hora>("UI_Hora");
    // The HUD's settings pair and panel, and the menu's widgets.
    TypeRegistry::add<ConfigPanel>("ConfigPanel");
    TypeRegistry::add<ActivacionPorIdioma>("ActivacionPorIdioma");
    TypeRegistry::add<AsignarVersionAutomaticamente>("AsignarVersionAutomaticamente");
    TypeRegistry::add<BotonConfiguracion>("BotonConfiguracion");
    TypeRegistry::add<BotonDiscord>("BotonDiscord");
    TypeRegistry::add<BotonIdioma>("BotonIdioma");
    TypeRegistry::add<BotonMenu>("BotonMenu");
    TypeRegistry::add<BotonOpciones>("BotonOpciones");
    TypeRegistry::add<BotonResumir>("BotonResumir");
    TypeRegistry::add<BotonSalir>("BotonSalir");
    TypeRegistry::add<BotonSkins>("BotonSkins");
    TypeRegistry::add<Copiar>("Copiar");
    // Keeps its own counts of free uses left, one for the shotgun and one for the locks, beside
    // the flags for being open and for the running X-ray.
    TypeRegistry::add<TruquesPanel>("TruquesPanel");
    TypeRegistry::add<DesactivarElementos>("DesactivarElementos");
    TypeRegistry::add<IdiomaSeleccion>("IdiomaSeleccion");
    TypeRegistry::add<SelectorDeSkins>("SelectorDeSkins");
    TypeRegistry::add<UI_Cuadro>("UI_Cuadro");
    TypeRegistry::add<UI_SonidoAlClickear>("UI_SonidoAlClickear");
    // Doors, drawers, the final door with its locks, and the items.
    TypeRegistry::add<Botella>("Botella");
    TypeRegistry::add<CajaDeMadera>("CajaDeMadera");
    TypeRegistry::add<Codigo>("Codigo");
    TypeRegistry::add<Espejo>("Espejo");
    TypeRegistry::add<Gancho>("Gancho");
    TypeRegistry::add<LlaveAzul>("LlaveAzul");
    TypeRegistry::add<LlaveOxidada>("LlaveOxidada");
    TypeRegistry::add<LlaveRoja>("LlaveRoja");
    TypeRegistry::add<Martillo>("Martillo");
    TypeRegistry::add<Mascara>("Mascara");
    TypeRegistry::add<MascaraModelo>("MascaraModelo");
    TypeRegistry::add<Pinza>("Pinza");
    // Ordinary doors carry two separate flags, locked and broken. GameTrace sums each flag over
    // all doors, so a door with both set would be counted once in each total.
    TypeRegistry::add<Puerta>("Puerta");
    // Reached through a static pointer instead of a search. It holds the number of locks released
    // so far and works out how many must be released, where -1 stands for a difficulty that asks
    // for none.
    TypeRegistry::add<PuertaFinal>("PuertaFinal");
    TypeRegistry::add<Soplete>("Soplete");
    TypeRegistry::add<Tenaza>("Tenaza");
    TypeRegistry::add<Tirador>("Tirador");
    TypeRegistry::add<TrabaClavo>("TrabaClavo");
    TypeRegistry::add<TrabaElectricidad>("TrabaElectricidad");
    TypeRegistry::add<TrabaLlaveAzul>("TrabaLlaveAzul");
    TypeRegistry::add<TrabaLlaveRoja>("TrabaLlaveRoja");
    TypeRegistry::add<TrabaMadera>("TrabaMadera");
    TypeRegistry::add<TrabaSoplete>("TrabaSoplete");
    TypeRegistry::add<Vestimenta>("Vestimenta");
    // The house's fixtures, traps and zones, the clock, the passages and the small props.
    TypeRegistry::add<Baul>("Baul");
    TypeRegistry::add<CajaFuerte>("CajaFuerte");
    TypeRegistry::add<Morza>("Morza");
    TypeRegistry::add<Cuadro>("Cuadro");
    TypeRegistry::add<CajaDeFusibles>("CajaDeFusibles");
    TypeRegistry::add<Calefon>("Calefon");
    TypeRegistry::add<CortadorDeElectricidad>("CortadorDeElectricidad");
    TypeRegistry::add<CamaraDeVigilancia>("CamaraDeVigilancia");
    TypeRegistry::add<CamaraFotografica>("CamaraFotografica");
    TypeRegistry::add<Caida>("Caida");
    TypeRegistry::add<Inestable>("Inestable");
    TypeRegistry::add<PisoCrujiente>("PisoCrujiente");
    TypeRegistry::add<ZonaMortal>("ZonaMortal");
    TypeRegistry::add<ZonaPeligrosa>("ZonaPeligrosa");
    TypeRegistry::add<ZonaPerro>("ZonaPerro");
    TypeRegistry::add<Reloj>("Reloj");
    TypeRegistry::add<Pasadiso>("Pasadiso");
    TypeRegistry::add<EventosAudio>("EventosAudio");
    TypeRegistry::add<EventosAnimacion>("EventosAnimacion");
    TypeRegistry::add<EventosCollider>("EventosCollider");
    TypeRegistry::add<EventosObjetos>("EventosObjetos");
    TypeRegistry::add<Guardado>("Guardado");
    TypeRegistry::add<Posicionar>("Posicionar");
    TypeRegistry::add<LightTag>("LightTag");
    TypeRegistry::add<MurcielagoMovimiento>("MurcielagoMovimiento");
    // The name of the element in view and the item cards.
    TypeRegistry::add<CamaraFotograficaUI>("CamaraFotograficaUI");
    TypeRegistry::add<UI_DescripcionDelElemento>("UI_DescripcionDelElemento");
    // The screen effects, the per-floor culling and the settings' hooks on the picture.
    TypeRegistry::add<VHS_Effect>("VHS_Effect");
    TypeRegistry::add<TV_Effect>("TV_Effect");
    TypeRegistry::add<VHS_EffectController>("VHS_EffectController");
    TypeRegistry::add<VHS_MenuAnimation>("VHS_MenuAnimation");
    TypeRegistry::add<VHSCanvasControl>("VHSCanvasControl");
    TypeRegistry::add<TVCanvasControl>("TVCanvasControl");
    TypeRegistry::add<BlackDistanceFog>("BlackDistanceFog");
    // Knows which floor is currently active in pisoActivado, the value the trace reports as
    // "piso"; a scene without this component gives null there.
    TypeRegistry::add<Optimizador>("Optimizador");
    TypeRegistry::add<ColisionOptimizador>("ColisionOptimizador");
    TypeRegistry::add<ReactToTransparencyChanges>("ReactToTransparencyChanges");
    // The Halloween event.
    TypeRegistry::add<HalloweenAraña>("HalloweenAraña");
    // Its reflect also registers a method, because its timer calls the scare by name. Renaming
    // that method means changing the string in reflect and the one in invoke together.
    TypeRegistry::add<HalloweenSustos>("HalloweenSustos");
    TypeRegistry::add<HalloweenRisaBruja>("HalloweenRisaBruja");
    // It has no fields of its own to reflect; the registered name is all a scene needs to hold
    // one.
    TypeRegistry::add<HalloweenSpecialEvent>("HalloweenSpecialEvent");
}

// Needs a live runtime, which must outlast the call since both steps attach something to it. It
// neither registers types nor picks a scene variant; those are the other two functions' work.
void install(engine::Runtime& runtime) {
    // OutlineHighlight is not among the names in registerTypes: it enters the game through this
    // call, not as a component named in a scene.
    OutlineHighlight::instalar(runtime);
    // Hands over the function's address without calling it. Spawn runs when the runtime goes
    // through its startup hooks, so nothing it creates exists yet when install returns.
    runtime.addStartupHook(&CoreBootstrapper::Spawn);
}

// Makes the game scene load from another file. Returns true once the replacement is recorded; on
// false the options are exactly as they were, and the reason is in the log, so the caller decides
// whether to go on with the ordinary scene.
bool useGameSceneVariant(engine::RuntimeOptions& options, const std::string& variant) {
    // The variant is a suffix, not a full scene name: "Noche" gives "EscenaJuegoNoche", looked for
    // at scenes/EscenaJuegoNoche.json under the data root.
    const std::string escena = "EscenaJuego" + variant;
    // The suffix has to stay one part of a file name. A slash, a backslash or a dot anywhere in it
    // is refused, so "../Noche" and "Noche.json" both fail here. An empty suffix fails too, since
    // it would only map the scene onto itself.
    bool plain = !variant.empty() && variant.find_first_of("/\\.") == std::string::npos;
    // The order matters: a refused suffix ends the test before the disk is touched. For a plain
    // one the file must exist and be a regular file, so a folder of that name does not count.
    if (!plain || !std::filesystem::is_regular_file(options.dataRoot / "scenes" / (escena + ".json"))) {
        // Both causes, a refused suffix and an absent file, give this same message, with the
        // suffix quoted as it was received.
        engine::Log::error(fmt::format("There is no variant '{}' of the game scene", variant));
        return false;
    }
    // The key is the ordinary scene's name and the value the one that stands in for it. Code can
    // go on asking for "EscenaJuego"; a later successful call with another suffix replaces this
    // entry.
    options.sceneVariants["EscenaJuego"] = escena;
    return true;
}

} // namespace game
