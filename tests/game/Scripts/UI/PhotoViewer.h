/*
 * Builds a photo viewer wired to a test world, so a test can open it, press its buttons and read
 * back what is visible and what has sounded. The constructor makes the closed panel first, then
 * fills in clips, photos and buttons; the test activates the panel when ready.
 */
#pragma once
// The HUD registry with a photo viewer of n greybox photos and its three buttons, the panel
// inactive as in the house.
#include "tests/support/InteractionWorld.h"

#include "Scripts/UI/CamaraFotograficaUI.h"
#include "Scripts/UI_Canvas.h"

#include "engine/ui/Button.h"

namespace interaccion {

struct PhotoViewer {
    World& world;
    GameObject& panel;
    CamaraFotograficaUI& ui;
    // Two separate clips, because sounds() tells them apart by pointer and not by content.
    std::shared_ptr<AudioClip> seleccionar = AudioClip::create(8000, 1, 8000);
    std::shared_ptr<AudioClip> seleccionar_2 = AudioClip::create(8000, 1, 8000);

    PhotoViewer(World& w, int photos)
        : world(w), panel(w.runtime.createObject("CamaraFotograficaPanel")), ui(add(panel)) {
        world.sonidos->seleccionar = seleccionar;
        world.sonidos->seleccionar_2 = seleccionar_2;
        for (int i = 0; i < photos; ++i)
            ui.fotos.push_back(&child("Foto" + std::to_string(i + 1)).addComponent<Image>());
        ui.fotoAnteriorBoton = &child("FotoAnterior").addComponent<Button>();
        ui.fotoSiguienteBoton = &child("FotoSiguiente").addComponent<Button>();
        ui.botonCerrar = &child("BotonCerrar").addComponent<Button>();
        // Registers the viewer with the canvas while its panel is still inactive.
        world.runtime.createObject("Canvas").addComponent<UI_Canvas>().camaraFotograficaPanel = &ui;
    }

    bool shown(const Component* c) const { return c->gameObject().activeSelf(); }
    // The select sounds played so far: the first clip's and the second's.
    std::pair<int, int> sounds() const {
        std::pair<int, int> n{0, 0};
        // Counts audio sources by the clip they hold, whether or not they are still playing.
        for (AudioSource* s : world.runtime.findObjectsOfType<AudioSource>()) {
            if (s->clip == seleccionar) ++n.first;
            if (s->clip == seleccionar_2) ++n.second;
        }
        return n;
    }

private:
    static CamaraFotograficaUI& add(GameObject& panel) {
        // Deactivated before the component is added, so the viewer does not start until its
        // references are set.
        panel.setActive(false);
        return panel.addComponent<CamaraFotograficaUI>();
    }
    GameObject& child(const std::string& name) {
        GameObject& o = world.runtime.createObject(name);
        o.transform().setParent(&panel.transform(), false);
        o.addComponent<RectTransform>();
        return o;
    }
};

} // namespace interaccion
