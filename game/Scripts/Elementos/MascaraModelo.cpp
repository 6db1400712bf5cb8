/*
 * Picks one of two meshes and one of four materials at start and puts them on the object's own
 * filter and renderer. The platform and forzarIos choose the variant, and enMenu chooses which
 * pair of materials it is taken from.
 */
#include "Scripts/Elementos/MascaraModelo.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Fields.h"

void MascaraModelo::start() {
    vestir(engine::Application::platform());
}

void MascaraModelo::vestir(engine::RuntimePlatform plataforma) {
    bool comoAndroid = plataforma == engine::RuntimePlatform::Android ||
                       plataforma == engine::RuntimePlatform::WindowsEditor;
    // The flag only pushes towards iOS: on Android with forzarIos set, comoAndroid is true and ios
    // still comes out true.
    bool ios = !comoAndroid || forzarIos;
    std::shared_ptr<engine::Material> material =
        enMenu ? (ios ? materialMenuIos : materialMenuAndroid) : (ios ? materialIos : materialAndroid);
    // Mesh and material are set independently, so an object lacking one component still gets the
    // other.
    if (auto* filtro = getComponent<engine::MeshFilter>()) filtro->mesh = ios ? modeloIos : modeloAndroid;
    if (auto* renderer = getComponent<engine::MeshRenderer>()) renderer->setSharedMaterial(material);
}

void MascaraModelo::reflect(engine::Reflector<MascaraModelo>& r) {
    r.field("modeloAndroid", &MascaraModelo::modeloAndroid)
        .field("modeloIos", &MascaraModelo::modeloIos)
        .field("enMenu", &MascaraModelo::enMenu)
        .field("forzarIos", &MascaraModelo::forzarIos)
        .field("materialMenuAndroid", &MascaraModelo::materialMenuAndroid)
        .field("materialMenuIos", &MascaraModelo::materialMenuIos)
        .field("materialAndroid", &MascaraModelo::materialAndroid)
        .field("materialIos", &MascaraModelo::materialIos);
}
