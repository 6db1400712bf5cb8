#pragma once
// A pull: a drawer or cabinet door that opens and closes, or a passage door or piece of
// furniture that opens once. A drawer may hold one item, put there by the scene set-up,
// which can be taken only while the drawer stands open.
#include "Scripts/Elementos/Elemento.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"

#include <cstdint>

class Objeto;

class Tirador : public Elemento {
public:
    enum class Tipo : std::int32_t { Cajon = 0, Pasadiso = 1 };
    enum class TipoDeTirador : std::int32_t { Cajon = 0, PuertaDeGabinete = 1 };

    // Editor data.
    Tipo tipo = Tipo::Cajon;                            // a Pasadiso opens once and stays open
    TipoDeTirador tipoDeTirador = TipoDeTirador::Cajon; // chooses the sound

    engine::Ref<engine::Animator> animator; // on the pull or its nearest parent
    bool esta_abierto = false;
    engine::Ref<Elemento> objeto_asociado; // the item inside, or none; the data may put one in
    // The item was taken, or the drawer was found empty: an open drawer may close.
    bool objeto_agarrado = false;
    engine::Ref<engine::Transform> punto_de_aclaje_objeto; // the first child, where the item hangs

    bool es_cajon() const { return tipo == Tipo::Cajon; }
    bool esta_vacio() const { return !objeto_asociado; }

    void awake() override;
    void start() override;
    void accion_general() override;

    void abrir();
    void cerrar();
    // Puts the item inside, closed away until the drawer opens.
    void meter_objeto_dentro(Objeto& objeto);

    static void reflect(engine::Reflector<Tirador>& r);

private:
    bool contiene_cartucho() const;
    void sonido_al_abrir();
    void objeto_sacado(Objeto& objeto);

    int suscripcion_agarrado = 0;
    int suscripcion_consumido = 0;
};
