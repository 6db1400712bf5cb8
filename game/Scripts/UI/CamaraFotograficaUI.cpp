/*
 * Pages through the photos by index: the buttons ask for a neighbour of m_CurrentPhoto, and
 * mostrar accepts or refuses it and updates the photo and the arrows. Opening and closing follow
 * the object's active state, so Cerrar only deactivates it and onDisable raises the event and
 * plays the sound. mostrar itself is silent; its callers add the sound.
 */
#include "Scripts/UI/CamaraFotograficaUI.h"

#include "Scripts/Sonidos.h"
#include "Utilities/AudioSourceUtils.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Fields.h"

namespace {
constexpr float VOLUMEN = 0.4f;
void mostrarObjeto(const engine::Component* componente, bool visible) {
    if (componente) componente->gameObject().setActive(visible);
}
} // namespace

void CamaraFotograficaUI::start() {
    // Bound in start, which runs once, and not in onEnable, which would add the handlers again at
    // each opening.
    if (fotoAnteriorBoton) fotoAnteriorBoton->onClick.add(this, &CamaraFotograficaUI::Anterior);
    if (fotoSiguienteBoton) fotoSiguienteBoton->onClick.add(this, &CamaraFotograficaUI::Siguiente);
    if (botonCerrar) botonCerrar->onClick.add(this, &CamaraFotograficaUI::Cerrar);
}

void CamaraFotograficaUI::onEnable() {
    // Raised before the photo is reset, so a listener that reads Current() here still gets the
    // photo of the last viewing, or -1 the first time.
    onEnableChange.raise(true);
    mostrar(0);
    reproducir_sonido_seleccionar(2);
}

void CamaraFotograficaUI::onDisable() {
    onEnableChange.raise(false);
    reproducir_sonido_seleccionar(2);
}

void CamaraFotograficaUI::Anterior() {
    mostrar(m_CurrentPhoto - 1);
    reproducir_sonido_seleccionar(1);
}

void CamaraFotograficaUI::Siguiente() {
    mostrar(m_CurrentPhoto + 1);
    reproducir_sonido_seleccionar(1);
}

void CamaraFotograficaUI::Cerrar() {
    gameObject().setActive(false);
}

void CamaraFotograficaUI::Reiniciar() {
    mostrar(0);
}

void CamaraFotograficaUI::reproducir_sonido_seleccionar(int sonido) {
    if (!Sonidos::sonidos) return;
    AudioSourceUtils::Play2D(sonido == 1 ? Sonidos::sonidos->seleccionar : Sonidos::sonidos->seleccionar_2,
                             VOLUMEN);
}

void CamaraFotograficaUI::mostrar(std::int32_t index) {
    // With an empty list even index 0 is refused, which keeps the access to fotos below within
    // range.
    if (index < 0 || index >= std::int32_t(fotos.size())) return;
    for (const engine::Ref<engine::Image>& foto : fotos)
        mostrarObjeto(foto.get(), false);
    m_CurrentPhoto = index;
    mostrarObjeto(fotos[std::size_t(index)].get(), true);
    // Both arrows come back before one is hidden, so an arrow lost at one end returns on leaving
    // it. Of five photos, index 0 hides the previous arrow, 4 the next one, and 1 to 3 keep both.
    mostrarObjeto(fotoAnteriorBoton.get(), true);
    mostrarObjeto(fotoSiguienteBoton.get(), true);
    if (index == 0) {
        mostrarObjeto(fotoAnteriorBoton.get(), false);
    } else if (index == std::int32_t(fotos.size()) - 1) {
        mostrarObjeto(fotoSiguienteBoton.get(), false);
    }
}

void CamaraFotograficaUI::reflect(engine::Reflector<CamaraFotograficaUI>& r) {
    using C = CamaraFotograficaUI;
    r.field("fotos", &C::fotos)
        .field("fotoAnteriorBoton", &C::fotoAnteriorBoton)
        .field("fotoSiguienteBoton", &C::fotoSiguienteBoton)
        .field("botonCerrar", &C::botonCerrar)
        .method("Anterior", &C::Anterior)
        .method("Siguiente", &C::Siguiente)
        .method("Cerrar", &C::Cerrar)
        .method("Reiniciar", &C::Reiniciar);
}
