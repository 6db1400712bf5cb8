// A save file of the save store: it loads or reads as missing, and what the store then
// writes reads back.
#include "FuzzWorld.h"

#include "Scripts/CentroDeDatos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World::shared();
    engine::LogCapture log;
    std::filesystem::path file = std::filesystem::path(CentroDeDatos::rutaArchivo()) / "f.dat";
    fuzz::writeFile(file, {reinterpret_cast<const char*>(data), size});
    CentroDeDatos::CargarArrayInt("f");
    CentroDeDatos::ArrayInt numbers = CentroDeDatos::datosArrayInt;
    std::optional<std::string> text = CentroDeDatos::CargarString("f");
    CentroDeDatos::GuardarString("g", text);
    if (CentroDeDatos::CargarString("g") != text) fuzz::broken("a saved string reads back");
    CentroDeDatos::GuardarArrayInt("g", numbers);
    if (CentroDeDatos::CargarArrayInt("g") != numbers) fuzz::broken("a saved integer array reads back");
    return 0;
}
