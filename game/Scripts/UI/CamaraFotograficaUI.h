#pragma once
// The photo viewer: a full-screen panel that shows one photo at a time with previous, next and
// close buttons. It raises onEnableChange as it opens and closes; it always opens on the first
// photo. The panel starts inactive in the scene.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <vector>

class CamaraFotograficaUI : public engine::Behaviour {
public:
    // Editor data: the photos in viewing order and the three buttons.
    std::vector<engine::Ref<engine::Image>> fotos;
    engine::Ref<engine::Button> fotoAnteriorBoton;
    engine::Ref<engine::Button> fotoSiguienteBoton;
    engine::Ref<engine::Button> botonCerrar;
    // True as the panel opens, false as it closes.
    engine::Event<bool> onEnableChange;

    void start() override;
    void onEnable() override;
    void onDisable() override;

    void Anterior();
    void Siguiente();
    void Cerrar();
    // The first photo, without a sound; free for a UI event.
    void Reiniciar();
    // Sound 1 is the select clip, any other the second select clip.
    void reproducir_sonido_seleccionar(int sonido);

    // The photo shown; -1 until the first is shown.
    std::int32_t Current() const { return m_CurrentPhoto; }

    static void reflect(engine::Reflector<CamaraFotograficaUI>& r);

private:
    // An index outside the photos changes nothing.
    void mostrar(std::int32_t index);

    std::int32_t m_CurrentPhoto = -1;
};
