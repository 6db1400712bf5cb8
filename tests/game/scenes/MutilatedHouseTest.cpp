// The real scenes with one part taken out or broken: each game component that expects the
// part says so once, at the load, instead of leaving a game that quietly cannot be won; and
// a fault that repeats every frame is one line and a count, not a flood.
#include "GameTypes.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Copies a scene's JSON into a temporary data root with one edit made to it, runs the real game on
// that copy and inspects the errors it logs. A table of cases supplies the edits as functions over
// the parsed scene, built on the helpers that find nodes and components by name. Each case reloads
// the untouched scene, writes the edited copy, starts its log capture and only then builds the
// runtime, so that messages from both load and shutdown are caught.
const fs::path kData = SEXTAHORA_SOURCE_DIR "/data";

// A data root whose scenes are written by the test; everything else is the game's own.
struct Mutilated {
    // The process id keeps test processes running side by side apart. Two instances in one process
    // would share this directory, so only one may be alive at a time.
    fs::path root = fs::temp_directory_path() / ("sextahora-mutilated-" + std::to_string(getpid()));

    // Clears what an earlier process with the same id may have left. Only "scenes" is a real
    // directory; the other entries are links into the game's own data, so nothing may be written
    // through them.
    Mutilated() {
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        for (const char* shared : {"Resources", "shaders", "ProjectSettings.json"})
            fs::create_symlink(kData / shared, root / shared);
    }
    // Removing the tree deletes the links themselves and does not follow them, so the game's data
    // stays in place.
    ~Mutilated() { fs::remove_all(root); }

    // Reads from the game's data, not from the temporary root, so edits never pile up from one
    // case to the next. The output stream is a temporary that closes at the end of its statement,
    // which leaves the file complete before a runtime loads it.
    void write(const std::string& scene, const std::function<void(json&)>& mutate) const {
        json data = json::parse(std::ifstream(kData / "scenes" / (scene + ".json")));
        mutate(data);
        std::ofstream(root / "scenes" / (scene + ".json")) << data.dump(1);
    }
};

// The node at "Root/Child/...", by names.
json& node(json& scene, const std::string& path) {
    json* list = &scene["objects"];
    json* found = nullptr;
    std::size_t from = 0;
    while (from <= path.size()) {
        std::size_t slash = path.find('/', from);
        // For "Jugador/Cabeza" the first slash is at 7, giving "Jugador" and a new start at 8; the
        // second search finds no slash, so the rest, "Cabeza", is the last name.
        std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        found = nullptr;
        for (json& child : *list) {
            // The search does not stop at a match, so among siblings of the same name the last one
            // is taken.
            if (child.value("name", "") == name) found = &child;
        }
        // Throwing makes a renamed or moved object fail the test here, not pass as a scene that
        // was never edited.
        if (!found) throw std::runtime_error("no object " + path);
        if (slash == std::string::npos) break;
        // An object without children gets a null entry here; iterating it yields nothing, so a
        // longer path ends in the exception above.
        list = &(*found)["children"];
        from = slash + 1;
    }
    return *found;
}

// Returns a reference into the scene, so assigning through it edits the JSON that will be written.
// It is valid only until the component array or one of its parents changes.
json& component(json& scene, const std::string& path, const std::string& type) {
    for (json& c : node(scene, path)["components"]) {
        if (c["type"] == type) return c;
    }
    throw std::runtime_error("no " + type + " on " + path);
}

// Throws if the path is wrong, but a missing component is passed over quietly; the case then fails
// because its expected error never appears.
void removeComponent(json& scene, const std::string& path, const std::string& type) {
    json& components = node(scene, path)["components"];
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i]["type"] == type) components.erase(i);
    }
}

// Looks only at the scene's top-level objects, unlike the path lookup. The children are nested in
// the erased entry and go with it.
void removeObject(json& scene, const std::string& name) {
    json& objects = scene["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].value("name", "") == name) objects.erase(i);
    }
}

} // namespace

TEST(MutilatedHouse, EachComponentThatExpectsAPartSaysSoOnceAtTheLoad) {
    struct Case {
        const char* name;
        const char* scene;
        std::function<void(json&)> mutate;
        std::vector<std::string> errors; // the errors, each once, and no other
    };
    const Case cases[] = {
        {"the hands",
         "EscenaJuego",
         [](json& s) { removeComponent(s, "Cartera", "Cartera"); },
         {"Controlador en 'Mano': falta Cartera"}},
        {"the view",
         "EscenaJuego",
         [](json& s) { removeComponent(s, "Jugador/Cabeza/AnimacionCamara/Camara", "Vista"); },
         {"Controlador en 'Mano': falta Vista"}},
        {"the set-up",
         "EscenaJuego",
         [](json& s) { removeObject(s, "EstadoEscena"); },
         {"Jugador en 'Jugador': falta EstadoEscena"}},
        {"the final door",
         "EscenaJuego",
         [](json& s) {
             removeComponent(s, "Casa/PlantaBaja/Puertas/MarcoPuertaFinal/PuertaFinal", "PuertaFinal");
         },
         {"EstadoEscena en 'EstadoEscena': falta PuertaFinal"}},
        {"a drawer holding itself",
         "EscenaJuego",
         [](json& s) {
             // Replaces the whole component list, so the drawer keeps nothing but a Tirador whose
             // associated object is its own name.
             node(s, "Casa/Sotano/Taller/CajonTaller")["components"] = {
                 {{"type", "Tirador"}, {"objeto_asociado", "CajonTaller"}}};
         },
         {"Tirador en 'CajonTaller': objeto_asociado es el propio cajón; queda vacío"}},
        {"a negative controller",
         "EscenaJuego",
         [](json& s) { component(s, "Jugador", "CharacterController")["radius"] = -0.4; },
         {"CharacterController on 'Jugador': its height 1.8 or radius -0.4 is negative; the collider is "
          "inert"}},
        {"the menu's references", "EscenaMenu",
         [](json& s) {
             // Nulls each string value but the type, which must stay for the component to be
             // recognised. The ten fields listed below then give one error each.
             for (auto& [key, value] : component(s, "EstadoMenu", "EstadoMenu").items()) {
                 if (value.is_string() && key != "type") value = nullptr;
             }
         },
         [] {
             // This lambda is called on the spot, so the case stores the finished list and not a
             // function.
             std::vector<std::string> errors;
             for (const char* field : {"dificultadCheck", "bloqueosAdicionalesCheck", "skipIntro",
                                       "pantallaDeCarga", "anunciosActivadosCheck", "carpeta", "opciones",
                                       "opcionesDePrivacidad", "codigoCartel", "extrasBotonMenu"})
                 errors.push_back(std::string("EstadoMenu en 'EstadoMenu': falta ") + field);
             return errors;
         }()},
    };
    Mutilated data;
    game::registerTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.write(c.scene, c.mutate);
        fs::path persistent = data.root / "persistent";
        // Declared outside the runtime's block so that it outlives the runtime and also holds the
        // lines written while the game closes.
        LogCapture log;
        {
            Runtime runtime(RuntimeOptions{data.root, persistent});
            game::install(runtime);
            ASSERT_TRUE(runtime.loadSceneNow(c.scene));
            // Two seconds of play: an error raised in a later frame, or a repeat count written at
            // closing, would be an extra entry and fail the comparison.
            for (int i = 0; i < 120; ++i)
                runtime.frame(1.0f / 60.0f);
        }
        std::vector<std::string> errors;
        for (const LogLine& line : log.lines()) {
            if (line.type == LogType::Error) errors.push_back(line.text);
        }
        std::vector<std::string> expected = c.errors;
        // Sorting both lists makes the order of the messages irrelevant, while a duplicate or an
        // unexpected error still shows.
        std::sort(errors.begin(), errors.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(errors, expected);
    }
}

TEST(MutilatedHouse, AFaultRepeatedEveryFrameIsOneLineAndACount) {
    struct Case {
        const char* name;
        std::function<void(json&)> mutate;
    };
    const Case cases[] = {
        {"a house of scale zero",
         [](json& s) {
             node(s, "Casa")["scale"] = {0, 0, 0};
         }},
        {"a player falling out of range",
         [](json& s) {
             node(s, "Jugador")["position"] = {0, -99995, 0};
         }},
    };
    Mutilated data;
    game::registerTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.write("EscenaJuego", c.mutate);
        LogCapture log;
        int afterASecond = 0, afterTen = 0;
        {
            Runtime runtime(RuntimeOptions{data.root, data.root / "persistent"});
            game::install(runtime);
            ASSERT_TRUE(runtime.loadSceneNow("EscenaJuego"));
            for (int i = 0; i < 600; ++i) {
                runtime.frame(1.0f / 60.0f);
                // Frame index 59 is the sixtieth frame, one second at this step; the loop's 600
                // frames make ten.
                if (i == 59) afterASecond = log.errors();
            }
            // Must be read before the block ends, because closing the game adds the repeat counts
            // to the log.
            afterTen = log.errors();
        }
        EXPECT_GT(afterASecond, 0) << "the fault is said";
        EXPECT_EQ(afterTen, afterASecond) << "and not said again every frame";
        EXPECT_GT(log.errors("repeated "), 0) << "its count is written when the game closes";
        // Allows at most one count line for each error already said: with 3 errors in the first
        // second, the total may reach 6 but not 7.
        EXPECT_LT(log.errors(), 2 * afterASecond + 1);
    }
}
