/*
 * Plays one match from the menu to its end by scripted input and records how it went. playMatch
 * builds the runtime and the player, Menu clicks through to the game, and escape has House work
 * through the locks; a lost match can go on into playAgain. House looks at the state of the scene
 * before its steps, so the same sequence can be started again from the top and passes over what is
 * already done. Two exceptions steer the flow: Died, when caught in escape's loop, leads through
 * the respawn into another attempt, while Stuck goes up to playMatch and becomes the result's
 * reason.
 */
#include "Match.h"

#include "RoutePlayer.h"

#include "EventosEspeciales/Halloween/HalloweenAraña.h"
#include "GameTypes.h"
#include "Scripts/Armas/Bambu.h"
#include "Scripts/Armas/Dardo.h"
#include "Scripts/Armas/Escopeta.h"
#include "Scripts/Cartera.h"
#include "Scripts/Elementos/Baul.h"
#include "Scripts/Elementos/CajaDeFusibles.h"
#include "Scripts/Elementos/CajaFuerte.h"
#include "Scripts/Elementos/Cuadro.h"
#include "Scripts/Elementos/Espejo.h"
#include "Scripts/Elementos/Gancho.h"
#include "Scripts/Elementos/Morza.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Elementos/TrabaClavo.h"
#include "Scripts/Elementos/TrabaElectricidad.h"
#include "Scripts/Elementos/TrabaLlaveAzul.h"
#include "Scripts/Elementos/TrabaLlaveRoja.h"
#include "Scripts/Elementos/TrabaSoplete.h"
#include "Scripts/EstadoEscena.h"
#include "Scripts/Inestable.h"
#include "Scripts/Psicopata.h"
#include "Scripts/UI/TruquesPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"

#include <fmt/format.h>

#include <array>
#include <unistd.h>

namespace route {

namespace {

constexpr double kLongestMatch = 1200.0; // seconds: a match that runs longer cannot go on

// The names are compared exactly, so "Facil" is found and "facil" is not. The order of the rows
// has no meaning here; Menu works from the enum's number, not from the place in this table.
const std::array<std::pair<const char*, EstadoJuego::Dificultad>, 5> kDifficulties = {{
    {"Extrema", EstadoJuego::Dificultad::Extrema},
    {"Dificil", EstadoJuego::Dificultad::Dificil},
    {"Normal", EstadoJuego::Dificultad::Normal},
    {"Facil", EstadoJuego::Dificultad::Facil},
    {"Fantasma", EstadoJuego::Dificultad::Fantasma},
}};

// The menu: the first play button, the difficulty from the list, the skip-intro box, play.
class Menu {
public:
    Menu(engine::Runtime& runtime, RoutePlayer& player) : m_runtime(runtime), m_player(player) {}

    void play(const MatchOptions& options) {
        m_player.click(object("BotonJugarInicial"));
        auto& list = *object("Dificultad").getComponent<engine::Dropdown>();
        // The enum's number serves as the index into the dropdown, so the list's options must
        // stand in the order of the enum's values.
        int index = int(options.difficulty);
        // With the right difficulty already shown the list stays closed, and no item has to be
        // looked for.
        if (list.value() != index) {
            m_player.click(list.gameObject());
            // An item is found by its index and text together: index 2 with the text "Normal"
            // gives "Item 2: Normal". object() waits for it, as the list may need some frames to
            // open.
            m_player.click(
                object(fmt::format("Item {}: {}", index, list.options.at(std::size_t(index)).text)));
            m_player.runUntil([&] { return list.value() == index; }, 1.0, "the difficulty chosen");
        }
        auto& skip = *object("SaltarIntro").getComponent<engine::Toggle>();
        // A click flips the box, so it is clicked only when it differs from the option; a click
        // regardless would undo a setting that is already right.
        if (skip.isOn() != options.skipIntro) m_player.click(skip.gameObject());
        m_player.click(object("BotonJugarCarpeta"));
    }

private:
    // Waits up to 20 seconds for an object of that name, so play() can ask for things that are not
    // there yet. The condition stores what it finds, so once it holds, found is not null and can
    // be dereferenced.
    engine::GameObject& object(const std::string& name) {
        engine::GameObject* found = nullptr;
        m_player.runUntil([&] { return (found = m_runtime.find(name)) != nullptr; }, 20.0, name);
        return *found;
    }

    engine::Runtime& m_runtime;
    RoutePlayer& m_player;
};

// The house's lock chains. Each goes from where it stands, so after a death it picks up the
// steps not yet done and takes again the tool that the death threw away.
class House {
public:
    House(engine::Runtime& runtime, RoutePlayer& player) : m_runtime(runtime), m_player(player) {}

    // The help panel opened from the HUD, its X-ray bought with a rewarded ad that closes by
    // itself, as with nobody at the controls.
    void xray() {
        m_player.step("the help panel");
        TruquesPanel& panel = *m_runtime.findObjectOfType<TruquesPanel>();
        // The code counts on fail() not returning: the lines after it use both buttons. The same
        // holds for the other fail() calls that stand before a dereference.
        if (!panel.botonTruques || !panel.botonRayosX) m_player.fail("no help panel");
        m_player.click(panel.botonTruques->gameObject());
        m_player.click(panel.botonRayosX->gameObject());
        // The wait is on the panel's own flag, so the method ends when the X-ray is really on and
        // not just when its button was clicked.
        m_player.runUntil([&] { return panel.rayosXActivados; }, 30.0, "the X-ray");
    }

    // Locks the closed door nearest to him and waits behind it until it is kicked in or the
    // time is up.
    void barricade(double seconds) {
        m_player.step("locked in");
        Puerta* door = nullptr;
        auto away = [&](const Puerta& puerta) {
            return glm::distance(puerta.box_collider->bounds().center, m_player.here());
        };
        // Keeps the nearest candidate seen so far; the first one is taken because door is still
        // null. The collider is tested before away() is called, since away() reads its bounds.
        for (Puerta* puerta : m_runtime.findObjectsOfType<Puerta>()) {
            if (puerta->box_collider && !puerta->esta_abierta && (!door || away(*puerta) < away(*door)))
                door = puerta;
        }
        if (!door) m_player.fail("no closed door");
        // A step before it on his side, so as not to walk through it.
        engine::Vector3 centre = door->box_collider->bounds().center, here = m_player.here();
        // The direction from the door to the player, with the height left out so that it stays
        // level. With the door's centre at x 4, z 2 and the player at x 4, z 5, it is (0, 0, 1),
        // and the point to walk to is x 4, z 3.2: on his side, 1.2 from the centre.
        engine::Vector3 back =
            engine::math::normalized(engine::Vector3(here.x - centre.x, 0.0f, here.z - centre.z));
        m_player.walkTo({centre.x + back.x * 1.2f, here.y, centre.z + back.z * 1.2f});
        m_player.lock(*door);
        double end = m_player.now() + seconds;
        // The limit is a second longer than the wait itself, so that running out of time counts as
        // the normal end. For 20 seconds the condition turns true at 20, before the limit of 21
        // can make it a failure.
        m_player.runUntil([&] { return door->esta_rota || m_player.now() >= end; }, seconds + 1.0,
                          "the wait");
    }

    // Until the killer has caught the player that many times: he walks up to him.
    void meetTheKiller(int deaths) {
        m_player.step("meeting the killer");
        Psicopata& killer = *m_runtime.findObjectOfType<Psicopata>();
        // A catch leaves this loop as Died; escape then calls the method again with the same
        // number, and hora tells how far it has come. tries starts from 0 on each call, so the 40
        // walks are counted for each life.
        for (int tries = 0; EstadoEscena::estadoEscena->hora < deaths; ++tries) {
            if (tries == 40) m_player.fail("the killer never catches the player");
            // Read anew on each try, because he moves. The walk also stops early once he is within
            // 1.5 of the player, and the pause after it gives him time to strike.
            engine::Vector3 at = killer.transform().position();
            m_player.walkTo({at.x, floorUnder(at), at.z}, [&] {
                return glm::distance(killer.transform().position(), m_player.here()) < 1.5f;
            });
            m_player.runFor(0.5);
        }
    }

    // The active locks in that order, the shotgun's chain if asked, then the final door.
    void play(const std::string& order, bool withShotgun, bool withBlowgun) {
        EstadoEscena& casa = *EstadoEscena::estadoEscena;
        // Each letter runs its chain only while that lock's object is active, so a lock that is
        // not shown is passed, and so is a letter that names none. A letter given twice does no
        // harm, as a finished chain has nothing left to do.
        for (char lock : order) {
            if (lock == 'm' && casa.madera->activeSelf()) plank();
            if (lock == 'e' && casa.electricidad->activeSelf()) electricLock();
            if (lock == 'a' && casa.candadoAzul->activeSelf()) blueLock();
            if (lock == 's' && casa.tubo->activeSelf()) pipe();
            if (lock == 'r' && casa.candadoRojo->activeSelf()) redPadlock();
        }
        if (withShotgun) shotgun();
        if (withBlowgun) blowgun();
        m_player.step("the final door");
        m_player.use(*PuertaFinal::puertaFinal);
        // Using the door proves nothing by itself: its own flag decides whether the match goes on
        // to the exit scene.
        if (!PuertaFinal::puertaFinal->abierta) m_player.fail("the final door stays shut");
    }

private:
    // A missing object and an object without the component end the same way, in a failure that
    // gives the name, so callers get a reference they need not test.
    template <class T> T& at(const std::string& name) {
        engine::GameObject* object = m_runtime.find(name);
        T* found = object ? object->getComponent<T>() : nullptr;
        if (!found) m_player.fail("no " + name);
        return *found;
    }
    // Compares addresses, so it is true for this very copy only and not for another of the same
    // kind.
    static bool inHand(const Objeto& item) { return Cartera::cartera->objeto_en_mano.get() == &item; }
    // Takes the pool's shown copy, unless one is in hand.
    void take(const std::vector<engine::Ref<Objeto>>& pool, const char* what) {
        m_player.step("taking " + std::string(what));
        // The whole pool is searched for a held copy first. In a single pass, a shown copy earlier
        // in the list would be fetched although a later one is already in hand.
        for (const engine::Ref<Objeto>& copy : pool) {
            if (copy && inHand(*copy)) return;
        }
        for (const engine::Ref<Objeto>& copy : pool) {
            // The first shown copy is taken, not the nearest. Entries can be null, hence the test
            // before each use.
            if (copy && copy->gameObject().activeInHierarchy()) return m_player.take(*copy);
        }
        m_player.fail(fmt::format("no {} in the house", what));
    }
    // Names the step before acting, so that a failure on the way is reported under it.
    void use(Elemento& element, const char* step) {
        m_player.step(step);
        m_player.use(element);
    }

    void plank() {
        for (const char* name : {"TrabaClavo1", "TrabaClavo2"}) {
            auto& nail = at<TrabaClavo>(name);
            // Each nail is judged by itself: after a death between the two, only the second is
            // pulled. The nippers are asked for before each one, which costs nothing while they
            // are still in hand.
            if (nail.caido) continue;
            take(EstadoEscena::estadoEscena->tenazas, "the nippers");
            use(nail, "pulling a nail");
        }
    }

    void electricLock() {
        auto& lock = at<TrabaElectricidad>("TrabaElectricidad");
        // The lock has two parts, the cables and the fuse box, each with its own flag, so a new
        // attempt can find the first done and the second not.
        if (!lock.cortado) {
            take(EstadoEscena::estadoEscena->pinzas, "the wire cutters");
            use(lock, "cutting the cables");
        }
        auto& fuses = at<CajaDeFusibles>("CajaDeFusibles");
        if (fuses.cortado) return;
        if (!fuses.inestable->caido) {
            m_player.step("under the fuse box"); // its loose mount falls on whoever walks in
            engine::Vector3 under =
                fuses.inestable->gameObject().getComponent<engine::Collider>()->bounds().center;
            // The walk is cut short as soon as the box comes loose. The wait after it covers the
            // case where he arrives before the fall has begun.
            m_player.walkTo({under.x, floorUnder(under), under.z}, [&] { return fuses.inestable->caido; });
            m_player.runUntil([&] { return fuses.inestable->caido; }, 2.0, "the fuse box to fall");
            m_player.runFor(1.5); // it lands
        }
        // Asked for again because the cables may have been cut in an earlier life; if the cutters
        // are still held from that step, take() returns at once.
        take(EstadoEscena::estadoEscena->pinzas, "the wire cutters");
        use(fuses, "cutting the fuse box");
    }

    void blueLock() {
        EstadoEscena& casa = *EstadoEscena::estadoEscena;
        auto& lock = at<TrabaLlaveAzul>("TrabaLlaveAzul");
        if (lock.abierto) return;
        Objeto& key = *casa.llaveAzul;
        // The chain is tested from its end backwards: key, box in the vise, box in hand, trunk
        // open. Only what is missing gets done. If a death comes with the box already in the vise,
        // the next attempt skips the trunk and goes straight to crushing it.
        if (!inHand(key) && !key.gameObject().activeInHierarchy()) {
            auto& vise = at<Morza>("Morza");
            if (!vise.caja_colocada) {
                Objeto& box = *casa.cajaDeMadera;
                if (!inHand(box)) {
                    auto& trunk = at<Baul>("Baul");
                    if (!trunk.abierto) {
                        take(casa.llavesOxidadas, "the rusty key");
                        use(trunk, "opening the trunk");
                        m_player.runFor(0.5);
                    }
                    m_player.step("taking the jewelry box");
                    m_player.take(box);
                }
                use(vise, "putting the box in the vise");
            }
            // The same vise is used twice, first to put the box in and then to crush it. This
            // second use stands outside the test above, because it is needed whoever placed the
            // box and in whichever life.
            use(vise, "crushing the box");
            m_player.runFor(0.5);
        }
        m_player.step("taking the blue key");
        m_player.take(key);
        use(lock, "opening the blue lock");
    }

    void pipe() {
        auto& pipe = at<TrabaSoplete>("TrabaSoplete");
        // One use only starts the cut, which then runs while the pipe is kept in view. If it stops
        // before the pipe is cut, the next round takes up the torch and starts again; after three
        // rounds without success the match is stuck.
        for (int tries = 0; !pipe.cortado; ++tries) {
            if (tries == 3) m_player.fail("the pipe is never cut");
            take(EstadoEscena::estadoEscena->sopletes, "the blowtorch");
            use(pipe, "cutting the pipe");
            m_player.keepInView(
                pipe, [&] { return pipe.cortado || !pipe.en_proceso; }, 3.0);
        }
    }

    void redPadlock() {
        EstadoEscena& casa = *EstadoEscena::estadoEscena;
        auto& lock = at<TrabaLlaveRoja>("TrabaLlaveRoja");
        if (lock.abierto) return;
        auto& mirror = at<Espejo>("Espejo");
        // The mirror comes before the code in this chain. blowgun() breaks the same mirror, and
        // whichever runs first leaves the other nothing to do there.
        if (!mirror.ya_esta_roto) {
            take(casa.martillos, "the hammer");
            use(mirror, "breaking the mirror");
            m_player.runFor(0.5);
        }
        auto& safe = *casa.caja_fuerte->getComponent<CajaFuerte>();
        if (!safe.abierta) {
            take(casa.codigos, "the code");
            use(safe, "opening the safe");
            m_player.runFor(1.0);
        }
        m_player.step("taking the red key");
        m_player.take(*casa.llaveRoja);
        use(lock, "opening the red padlock");
    }

    void shotgun() {
        auto& painting = at<Cuadro>("Cuadro");
        auto& gun = at<Escopeta>("Escopeta");
        if (!painting.ya_esta_roto) use(painting, "breaking the painting");
        std::vector<engine::GameObject*> hooks = m_runtime.findGameObjectsWithTag("Gancho");
        // The first hook stands for all of them; with none in the scene this part is passed.
        if (!hooks.empty() && !hooks.front()->getComponent<Gancho>()->esta_roto) {
            m_player.step("taking the shotgun");
            m_player.take(gun);
            m_player.step("the hook");
            m_player.approach(*PuertaFinal::puertaFinal);
            m_player.shoot([&] { return inLine(hooks); }, 10.0, "the hook");
            m_player.runFor(0.5);
        }
        // Skipped once the killer has been knocked out, so an attempt after a later death goes on
        // to the spider or the final door.
        if (!m_killerShot) {
            loadShotgun(gun);
            Psicopata& killer = *m_runtime.findObjectOfType<Psicopata>();
            shootWhenInLine(killer.transform(), "Hueso", "the killer");
            knockedOut(killer, "the shot");
        }
        HalloweenAraña* spider = m_runtime.findObjectOfType<HalloweenAraña>();
        // The spider is null in a scene that has none, and its dead flag keeps a later attempt
        // from hunting it again.
        if (spider && !spider->dead) {
            loadShotgun(gun);
            shootWhenInLine(spider->transform(), "Spider", "the spider");
        }
    }

    // Takes the shotgun and, when it is empty, loads it with a shell from its drawer.
    void loadShotgun(Escopeta& gun) {
        m_player.step("taking the shotgun");
        m_player.take(gun);
        if (gun.cargada) return;
        m_player.step("taking a shell");
        Objeto* shell = nullptr;
        for (const engine::Ref<Objeto>& copy : EstadoEscena::estadoEscena->cartuchos) {
            // There is no break, so the last shown shell in the list is the one used.
            if (copy && copy->gameObject().activeInHierarchy()) shell = copy.get();
        }
        if (!shell) m_player.fail("no shell in the house");
        m_player.useFromDrawer(*shell);
        if (!gun.cargada) m_player.fail("the shotgun is not loaded");
    }

    // Walks towards what moves until the shot's ray reaches one of the objects with that tag
    // first, then fires at it.
    void shootWhenInLine(engine::Transform& mover, const char* tag, const std::string& what) {
        m_player.step(what);
        // Looked up afresh on each call, as the tagged objects move. The function itself, not one
        // result of it, is handed to the walk and to the shot, so both work from the present line
        // of fire.
        auto target = [&] { return inLine(m_runtime.findGameObjectsWithTag(tag)); };
        for (int tries = 0; !target(); ++tries) {
            // Eight walks are allowed, each towards where the mover stands when it begins and
            // ended early by a clear line. The ninth check without one is a failure.
            if (tries == 8) m_player.fail(what + " never in the shot's line");
            engine::Vector3 at = mover.position();
            m_player.walkTo({at.x, floorUnder(at), at.z}, [&] { return target() != nullptr; });
        }
        m_player.shoot(target, 5.0, what);
    }

    void blowgun() {
        EstadoEscena& casa = *EstadoEscena::estadoEscena;
        auto& mirror = at<Espejo>("Espejo");
        if (!mirror.ya_esta_roto) {
            take(casa.martillos, "the hammer");
            use(mirror, "breaking the mirror");
            m_player.runFor(0.5);
        }
        // This return comes after the mirror, so the mirror gets broken even when the shotgun has
        // already dealt with the killer.
        if (m_killerShot) return;
        // The cast gives null both for an empty hand and for another weapon, such as the shotgun,
        // so one test covers the two cases.
        auto* gun = dynamic_cast<Bambu*>(Cartera::cartera->arma_en_mano.get());
        if (!gun) {
            m_player.step("taking the blowgun");
            m_player.take(at<Bambu>("Bambu"));
            // Read again from the hand rather than from the object just taken, which also confirms
            // that the weapon really got there.
            gun = dynamic_cast<Bambu*>(Cartera::cartera->arma_en_mano.get());
            if (!gun) m_player.fail("the blowgun is not in hand");
        }
        if (!gun->cargada) {
            m_player.step("loading a dart");
            Dardo* dart = nullptr;
            for (Dardo* copy : m_runtime.findObjectsOfType<Dardo>()) {
                // Darts already fired are left out; of the others the last one found is used.
                if (!copy->dardo_disparado) dart = copy;
            }
            if (!dart) m_player.fail("no dart in the house");
            m_player.use(*dart);
            if (!gun->cargada) m_player.fail("the blowgun is not loaded");
        }
        m_player.step("the killer");
        Psicopata& killer = *m_runtime.findObjectOfType<Psicopata>();
        auto bone = [&] { return inClearLine(killer); };
        for (int tries = 0; !bone(); ++tries) {
            if (tries == 8) m_player.fail("the killer never near in a clear line");
            engine::Vector3 at = killer.transform().position();
            m_player.walkTo({at.x, floorUnder(at), at.z}, [&] { return bone() != nullptr; });
        }
        m_player.shoot(bone, 5.0, "the killer", &gun->transform());
        knockedOut(killer, "the dart");
    }

    // The shot knocks the killer out; the player waits where he stands until he comes to.
    void knockedOut(Psicopata& killer, const std::string& what) {
        m_player.runUntil([&] { return killer.desmayado; }, 1.0, what + " to knock the killer out");
        // Set before the wait, so that a death while he comes to does not make the next attempt
        // shoot him again.
        m_killerShot = true;
        m_player.step("the killer knocked out");
        // The limit follows his own sleeping time with a second to spare: for a tiempoDormir of 10
        // the wait may last 11.
        m_player.runUntil([&] { return !killer.desmayado; }, killer.tiempoDormir + 1.0,
                          "the killer to come to");
    }

    // The first bone within a dart's short flight that nothing but the killer's own body hides;
    // null while he attacks.
    engine::Collider* inClearLine(const Psicopata& killer) const {
        if (killer.atacando) return nullptr;
        engine::Vector3 eye = engine::Camera::main()->transform().position();
        for (engine::GameObject* bone : m_runtime.findGameObjectsWithTag("Hueso")) {
            auto* collider = bone->getComponent<engine::Collider>();
            if (!collider || !collider->enabled()) continue;
            engine::Vector3 way = collider->bounds().center - eye;
            // Two tests: the bone's centre must be no more than 3.5 from the camera, and the
            // shot's ray must meet this very collider first. A bone at 4.0 is passed over even in
            // plain view.
            if (glm::length(way) > 3.5f || inLine({bone}) != collider) continue;
            bool clear = true;
            // inLine() alone is not enough, so everything between the eye and the bone's centre is
            // checked. The player, other bones and the killer's own object may be in the way; one
            // hit on anything else, such as a wall, rules this bone out and the next is tried.
            for (const engine::RaycastHit& hit :
                 engine::Physics::raycastAll(eye, way, glm::length(way), engine::Physics::kDefaultLayers,
                                             engine::Physics::Triggers::Ignore)) {
                const engine::GameObject& object = hit.collider->gameObject();
                clear = clear && (object.compareTag("Jugador") || object.compareTag("Hueso") ||
                                  &object == &killer.gameObject());
            }
            if (clear) return collider;
        }
        return nullptr;
    }

    engine::Runtime& m_runtime;
    RoutePlayer& m_player;
    // Shared by both weapons, so the killer is shot once even when both are asked for. It outlasts
    // deaths because escape makes a single House for all attempts.
    bool m_killerShot = false;
};

// The house until the final door opens, through every death; false when the match is lost.
bool escape(engine::Runtime& runtime, RoutePlayer& player, const MatchOptions& options, MatchResult& result) {
    player.step("the opening blink");
    player.runFor(0.5); // the house is set up, and the blink started, on its first frame
    player.waitForControl(15.0);
    player.runFor(options.wait);
    House house(runtime, player);
    if (options.xray) house.xray();
    // Zero seconds means no barricade, so it counts as already done.
    bool barricaded = options.barricade == 0.0;
    for (;;) {
        // Looked at before each attempt, which is what ends a match that would otherwise go round
        // through deaths for ever.
        if (player.now() > kLongestMatch) player.fail("the match runs too long");
        try {
            if (!barricaded) {
                barricaded = true; // once, whether or not the killer comes
                house.barricade(options.barricade);
            }
            house.meetTheKiller(options.deaths);
            house.play(options.order, options.shotgun, options.blowgun);
            return true;
        } catch (const Died&) {
            // Counted in the caller's result rather than in a local, so the number survives if a
            // later step gets stuck.
            ++result.deaths;
            player.step("the respawn");
            player.runFor(1.0); // the hour changes half a second after the death
            if (EstadoEscena::estadoEscena->SinVidas()) return false;
            player.waitForControl(15.0);
        }
    }
}

// From the menu the lost match returns to, a new match up to the player's first steps.
void playAgain(engine::Runtime& runtime, RoutePlayer& player, const MatchOptions& options) {
    // Goes through the same scenes as the first match but stops once the player can move; the
    // locks are not touched.
    player.step("back to the menu");
    player.waitForScene("EscenaMenu", 30.0);
    Menu(runtime, player).play(options);
    if (!options.skipIntro) player.waitForScene("EscenaPatio", 10.0);
    player.waitForScene("EscenaJuego", 20.0);
    player.step("the new match's opening");
    player.runFor(0.5);
    player.waitForControl(15.0);
    player.runFor(2.0);
}

} // namespace

bool difficultyByName(const std::string& name, EstadoJuego::Dificultad& out) {
    for (const auto& [known, difficulty] : kDifficulties) {
        if (name == known) {
            // Written only on a match: for an unknown name the caller's value stays as it was.
            out = difficulty;
            return true;
        }
    }
    return false;
}

MatchResult playMatch(const MatchOptions& options) {
    // Process, difficulty and seed make the name, as sextahora-route-4321-2-7 for process 4321,
    // difficulty 2 and seed 7, so matches run side by side in separate processes do not share
    // saved data.
    auto folder = std::filesystem::temp_directory_path() /
                  fmt::format("sextahora-route-{}-{}-{}", ::getpid(), int(options.difficulty), options.seed);
    // Anything left under the same name goes first, so that old saved data cannot change how the
    // match runs.
    std::filesystem::remove_all(folder);
    game::registerTypes();
    engine::RuntimeOptions settings;
    settings.persistentDataPath = folder;
    MatchResult result;
    if (!options.variant.empty() && !game::useGameSceneVariant(settings, options.variant)) {
        // The status stays at its default, Stuck, so an unknown variant is reported like any match
        // that cannot go on, without a runtime being started.
        result.why = "no variant " + options.variant;
        return result;
    }
    {
        // The runtime lives in a block of its own so that it is gone before its data folder is
        // removed below.
        engine::Runtime runtime(settings);
        game::install(runtime);
        // Seeded before the first scene loads, so that what the scenes draw at random follows from
        // the option.
        engine::Random::seed(options.seed);
        auto input = std::make_unique<engine::ScriptedInput>(engine::Replay{options.touch, {}});
        // The player keeps working with the input after the move below: only the pointer changes
        // owner, the object stays where it is. touchSupported() has to be read before that move,
        // as input is null afterwards.
        RoutePlayer player(runtime, *input, options.touch);
        result.touchSupported = input->touchSupported();
        runtime.system<engine::InputSystem>().setBackend(std::move(input));
        try {
            if (!runtime.loadSceneNow("EscenaMenu")) player.fail("no menu");
            Menu(runtime, player).play(options);
            if (!options.skipIntro) player.waitForScene("EscenaPatio", 10.0);
            player.waitForScene("EscenaJuego", 20.0);
            bool escaped = escape(runtime, player, options, result);
            // Read while the house is still loaded, before the wait for the exit scene; without a
            // final door the count is 0.
            result.locks = PuertaFinal::puertaFinal ? PuertaFinal::puertaFinal->trabas_desbloqueadas : 0;
            if (escaped) player.waitForScene("EscenaSalida", 10.0);
            result.status = escaped ? MatchResult::Status::Escaped : MatchResult::Status::Lost;
            // The status is already Lost here. It stays so if the new match opens well, and
            // becomes Stuck if the player cannot get that far.
            if (!escaped && options.again) playAgain(runtime, player, options);
        } catch (const Stuck& stuck) {
            result.why = stuck.what();
        } catch (const Died&) {
            result.why = "died after the final door opened";
        }
        // A reason, from whichever handler, overrides a status set earlier: a match marked Escaped
        // or Lost still ends as Stuck if something failed after that.
        if (!result.why.empty()) {
            result.status = MatchResult::Status::Stuck;
            engine::Log::error(fmt::format("The player cannot go on: {}", result.why));
        }
        // Outside the try, so a stuck match also reports its time and the input sent up to then,
        // and inside the block, since the player ends with it.
        result.seconds = player.now();
        result.events = player.events();
    }
    std::filesystem::remove_all(folder);
    return result;
}

} // namespace route
