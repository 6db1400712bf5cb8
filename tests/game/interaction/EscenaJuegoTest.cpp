// Interaction in the real house: the hands, the view and the controller are wired, every item
// can be taken, and the static instance fields follow the scene that is loaded, never a
// scene that has gone.
#include "GameTypes.h"

#include "ControladorFPS/Scripts/Player/Camara.h"
#include "Scripts/Cartera.h"
#include "Scripts/Controlador.h"
#include "Scripts/Elementos/Informacion.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/Vista.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;

namespace {

struct House {
    // The process id in the folder's name keeps test processes that run at the same time from
    // sharing saved files.
    House()
        : folder(std::filesystem::temp_directory_path() / ("sextahora-interaccion-casa-" + std::to_string(getpid()))),
          runtime(options(folder)) {
        // The game is installed on the finished runtime and before a test loads its first scene.
        game::install(runtime);
    }
    ~House() { std::filesystem::remove_all(folder); }
    // Called while the runtime is being initialised, so it does what must come before that: it
    // empties the folder of leftovers from an earlier run with the same id and registers the
    // game's types.
    static RuntimeOptions options(const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        game::registerTypes();
        return RuntimeOptions{SEXTAHORA_SOURCE_DIR "/data", folder};
    }
    // Loads a scene and runs two frames, so that the start-up code of its objects has run before a
    // test looks at them. An error logged during the load or in either frame fails the test.
    void load(const char* scene) {
        LogCapture log;
        runtime.loadScene(scene);
        runtime.frame(1.0f / 60.0f);
        runtime.frame(1.0f / 60.0f);
        for (const LogLine& line : log.lines())
            EXPECT_NE(line.type, LogType::Error) << line.text;
    }
    // Compares scene handles, not just pointers: an instance field that still held an object from
    // an earlier scene would be non-null and yet fail here.
    bool inScene(const Component* c) const {
        return c && c->gameObject().sceneHandle() == runtime.activeScene().handle;
    }
    // Must stay declared before the runtime. Members are initialised in declaration order, and the
    // runtime's options are made from this path.
    std::filesystem::path folder;
    Runtime runtime;
};

} // namespace

TEST(EscenaJuego, TheHandsTheViewAndTheControllerAreWired) {
    House house;
    house.load("EscenaJuego");
    ASSERT_TRUE(house.inScene(Cartera::cartera.get()));
    ASSERT_TRUE(house.inScene(Vista::vista.get()));
    ASSERT_TRUE(house.inScene(Controlador::controlador.get()));
    EXPECT_NE(Vista::vista->getComponent<Camara>(), nullptr) << "the view follows the camera";
    EXPECT_FALSE(Cartera::cartera->contiene_algo()) << "empty hands";
    // The shotgun shown in the hand has to exist yet be inactive, as nothing is held at the start.
    ASSERT_TRUE(ObjetosEnMano::escopeta);
    EXPECT_FALSE(ObjetosEnMano::escopeta->activeSelf());
    const Controlador& c = *Controlador::controlador;
    EXPECT_EQ(c.iconos.size(), 4u);
    EXPECT_TRUE(c.imagenPrincipal && c.imagenInferior && c.imagenCerraduraPuerta && c.imagenSoltarMascara &&
                c.imagenSuperiorIzquierda);
    EXPECT_FALSE(c.imagenSoltarMascara->gameObject().activeSelf()) << "no mask worn";

    std::vector<Objeto*> items = house.runtime.findObjectsOfType<Objeto>(true);
    EXPECT_GE(items.size(), 25u);
    // Every item is checked and named in the failure text, so one run lists all the items that
    // lack a reference.
    for (Objeto* item : items) {
        EXPECT_NE(item->getComponent<Informacion>(), nullptr) << item->gameObject().name();
        EXPECT_TRUE(item->rb) << item->gameObject().name();
        EXPECT_TRUE(item->camara) << item->gameObject().name();
        EXPECT_TRUE(item->jugador) << item->gameObject().name() << " has a player for its outline";
    }
}

TEST(EscenaJuego, AnotherSceneLoadNeverSeesTheFirstScenesObjects) {
    House house;
    house.load("EscenaJuego");
    Objeto* taken = house.runtime.find("Martillo2")->getComponent<Objeto>();
    taken->accion_general();
    // The hands must be full here, or the check for empty hands after the reload would prove
    // nothing.
    ASSERT_TRUE(Cartera::cartera->contiene_objeto());

    house.load("EscenaMenu");
    // The menu scene has none of these objects, so each static field must read as null and not
    // keep pointing at the house that was unloaded.
    EXPECT_EQ(Cartera::cartera, nullptr);
    EXPECT_EQ(Vista::vista, nullptr);
    EXPECT_EQ(Controlador::controlador, nullptr);
    EXPECT_EQ(ObjetosEnMano::bambu, nullptr);
    EXPECT_EQ(ObjetosEnMano::botella_3, nullptr);
    // Emptying the hands must also work with no hand objects loaded; the call itself is the check.
    ObjetosEnMano::vaciar_manos();

    house.load("EscenaJuego");
    ASSERT_TRUE(house.inScene(Cartera::cartera.get()));
    EXPECT_FALSE(Cartera::cartera->contiene_algo()) << "the new hands start empty";
    EXPECT_TRUE(house.inScene(Vista::vista.get()));
    EXPECT_TRUE(house.inScene(Controlador::controlador.get()));
    ASSERT_TRUE(ObjetosEnMano::bambu);
    // Non-null is not enough after a second load: the handle shows that the bamboo belongs to the
    // new house.
    EXPECT_EQ(ObjetosEnMano::bambu->sceneHandle(), house.runtime.activeScene().handle);
    // One more frame makes the reloaded scene update with its new references.
    house.runtime.frame(1.0f / 60.0f);
}
