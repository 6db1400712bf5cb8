#pragma once
// The photo camera: never carried, using it opens the photo viewer, and the game stays paused
// while the viewer is open.
#include "Scripts/Elementos/Objeto.h"

class CamaraFotograficaUI;

class CamaraFotografica : public Objeto {
public:
    // The HUD's photo viewer, or null.
    static CamaraFotograficaUI* ui();

    // Subscribes the pause to the viewer, once.
    void start() override;
    // Lifts the pause it holds, so a house left with the viewer open leaves no frozen menu.
    void onDestroy() override;
    // Opens the viewer.
    void accion_general() override;

    static void reflect(engine::Reflector<CamaraFotografica>& r);

private:
    // Takes back only a pause it made, so a viewer already open at load cannot unpause the game.
    void pausar(bool abierto);

    bool m_pausado = false;
};
