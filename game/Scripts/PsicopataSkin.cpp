/*
 * Turns the stored skin and mask choices into one of three looks, then applies that look as a body
 * material plus visibility changes to five parts. The looks live in one table function, and
 * applying one touches just the parts it names, so the result can depend on the look before.
 */
#include "Scripts/PsicopataSkin.h"

#include "UserConfig/PlayerPrefsKeys.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Fields.h"

#include <optional>

namespace {

// What a look does to each part: shown, hidden, or left as it is.
using Parte = std::optional<bool>;
struct Aspecto {
    std::shared_ptr<engine::Material> PsicopataSkin::*material;
    // The initialisers below follow this order. The classic row hides mascaraPelosOjos, shows
    // delantal and leaves the eyes and mascara as the previous look had them.
    Parte mascaraPelosOjos, ojosSaltones, ojosNormales, mascara, delantal;
};

std::optional<Aspecto> aspecto(PsicopataSkin::Tipo tipo) {
    using T = PsicopataSkin::Tipo;
    switch (tipo) {
    case T::GrellClassic:
        return Aspecto{&PsicopataSkin::matPorDefecto, false, {}, {}, {}, true};
    case T::GrellPrimeConMascara:
        return Aspecto{&PsicopataSkin::matGrellPrimeConAO, true, true, false, {}, false};
    case T::GrellPrimeSinMascara:
        return Aspecto{&PsicopataSkin::matGrellPrimeSinAO, true, false, true, false, false};
    default:
        return std::nullopt;
    }
}

void mostrar(const engine::Ref<engine::GameObject>& parte, Parte visible) {
    // Tests whether visible holds a value, not whether that value is true: an empty one leaves the
    // part alone, while false hides it.
    if (parte && visible) parte->setActive(*visible);
}

} // namespace

void PsicopataSkin::onEnable() {
    if (!autoLoad) return;
    // The skin is tested before the mask, so skin 1 with mask 0 still gives the classic look. With
    // nothing stored the defaults 0 and 1 lead to the masked one.
    if (engine::PlayerPrefs::getInt(PlayerPrefsKeys::SKIN_SELECCIONADA, 0) != 0) {
        Asignar(Tipo::GrellClassic);
    } else if (engine::PlayerPrefs::getInt(PlayerPrefsKeys::MASCARA_COLOCADA, 1) != 1) {
        Asignar(Tipo::GrellPrimeSinMascara);
    } else {
        Asignar(Tipo::GrellPrimeConMascara);
    }
}

void PsicopataSkin::Asignar(Tipo nuevo) {
    if (const std::optional<Aspecto> a = aspecto(nuevo)) {
        AsignarMaterial(this->*(a->material));
        mostrar(mascaraPelosOjos, a->mascaraPelosOjos);
        mostrar(ojosSaltones, a->ojosSaltones);
        mostrar(ojosNormales, a->ojosNormales);
        mostrar(mascara, a->mascara);
        mostrar(delantal, a->delantal);
    }
    tipo = nuevo;
}

void PsicopataSkin::AsignarMaterial(std::shared_ptr<engine::Material> mat) {
    if (meshRenderer) meshRenderer->setSharedMaterial(std::move(mat));
}

void PsicopataSkin::reflect(engine::Reflector<PsicopataSkin>& r) {
    using S = PsicopataSkin;
    r.field("meshRenderer", &S::meshRenderer)
        .field("matPorDefecto", &S::matPorDefecto)
        .field("matGrellPrimeConAO", &S::matGrellPrimeConAO)
        .field("matGrellPrimeSinAO", &S::matGrellPrimeSinAO)
        .field("mascaraPelosOjos", &S::mascaraPelosOjos)
        .field("ojosSaltones", &S::ojosSaltones)
        .field("ojosNormales", &S::ojosNormales)
        .field("delantal", &S::delantal)
        .field("mascara", &S::mascara)
        .field("autoLoad", &S::autoLoad)
        .method("CorregirOjosSaltones", &S::CorregirOjosSaltones);
}
