/*
 * Runs pulls that open and shut, and ties a stored item to its drawer until it leaves. A placed
 * item passes through meter_objeto_dentro, which takes away its action and subscribes to its two
 * events, then abrir, which offers it, and finally objeto_sacado, which unlinks it and gives the
 * drawer its action back. Uses reach accion_general, where esta_abierto, objeto_asociado and
 * objeto_agarrado decide between opening, closing and doing nothing.
 */
#include "Scripts/Elementos/Tirador.h"

#include "Scripts/Armas/Cartucho.h"
#include "Scripts/Elementos/Martillo.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/Sonidos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"

#include <fmt/format.h>

void Tirador::awake() {
    Elemento::awake();
    animator = gameObject().getComponentInParent<engine::Animator>();
    if (transform().childCount() > 0) punto_de_aclaje_objeto = transform().getChild(0);
}

void Tirador::start() {
    Elemento::start();
    // A pull that names itself as its item would count as full in esta_vacio and would treat
    // itself as the thing to hand out in abrir.
    if (objeto_asociado && &objeto_asociado->gameObject() == &gameObject()) {
        engine::Log::error(fmt::format("Tirador en '{}': objeto_asociado es el propio cajón; queda vacío",
                                       gameObject().name()));
        objeto_asociado = nullptr;
    }
    asignar_accion(Accion::Agarrar, false);
    // An item the data puts inside goes in the way the scene set-up puts one; an item the
    // set-up has put in already must not be put in twice.
    auto* objeto = dynamic_cast<Objeto*>(objeto_asociado.get());
    if (objeto && suscripcion_agarrado == 0) meter_objeto_dentro(*objeto);
}

void Tirador::accion_general() {
    if (!esta_abierto) {
        // An open drawer shuts only once its item is out, or while it holds a cartridge; a
        // passage, once open, ignores further uses.
        abrir();
    } else if (es_cajon() && (objeto_agarrado || contiene_cartucho())) {
        cerrar();
    }
}

void Tirador::abrir() {
    if (objeto_asociado) {
        objeto_asociado->asignar_accion(Accion::Agarrar, true);
        // With an ordinary item inside, the open drawer gives up its own action until
        // objeto_sacado restores it. A cartridge leaves the action in place, so the drawer can be
        // shut over it.
        if (!contiene_cartucho()) asignar_accion(Accion::SinAccion, false);
    } else {
        // Found empty: counting the item as taken is what lets the next use close the drawer.
        objeto_agarrado = true;
    }
    SetOutlineEnabled(bool(objeto_asociado));
    esta_abierto = true;
    if (animator) {
        if (tipo == Tipo::Pasadiso) {
            animator->play("Abrir");
        } else {
            animator->setBool("abierto", true);
        }
    }
    sonido_al_abrir();
}

void Tirador::cerrar() {
    if (!es_cajon()) return;
    esta_abierto = false;
    Sonidos::reproducir(&Sonidos::abrir_cajon, transform().position(), 0.5f);
    asignar_accion(Accion::Agarrar, false);
    if (animator) animator->setBool("abierto", false);
    SetOutlineEnabled(false);
}

void Tirador::meter_objeto_dentro(Objeto& objeto) {
    objeto_asociado = &objeto;
    objeto.asignar_accion(Accion::SinAccion, true);
    // Owned by the drawer, so they die with it; the first of the two events ends both.
    suscripcion_agarrado = objeto.agarrado.add([this](Objeto& sacado) { objeto_sacado(sacado); }, this);
    suscripcion_consumido = objeto.consumido.add([this](Objeto& sacado) { objeto_sacado(sacado); }, this);
    // The item must hang from the anchor before its local position is zeroed, or the zero would be
    // relative to its old parent.
    if (punto_de_aclaje_objeto) objeto.transform().setParent(punto_de_aclaje_objeto.get(), false);
    objeto.transform().setLocalPosition(engine::Vector3(0.0f));
    bool martillo = dynamic_cast<Martillo*>(&objeto) != nullptr;
    objeto.transform().setLocalEulerAngles(engine::Vector3(0.0f, 0.0f, martillo ? 90.0f : 0.0f));
}

bool Tirador::contiene_cartucho() const {
    return dynamic_cast<Cartucho*>(objeto_asociado.get()) != nullptr;
}

void Tirador::sonido_al_abrir() {
    engine::Vector3 punto = transform().position();
    if (tipo == Tipo::Pasadiso) {
        Sonidos::reproducir(&Sonidos::arrastrar_mueble, punto, 0.15f);
    } else if (tipoDeTirador == TipoDeTirador::PuertaDeGabinete) {
        Sonidos::reproducir(&Sonidos::abrir_puerta_pequeña, punto, 0.4f);
    } else {
        Sonidos::reproducir(&Sonidos::abrir_cajon, punto, 0.5f);
    }
}

void Tirador::objeto_sacado(Objeto& objeto) {
    // Both subscriptions go together, so an item that is taken and later consumed does not run
    // this twice.
    objeto.agarrado.remove(suscripcion_agarrado);
    objeto.consumido.remove(suscripcion_consumido);
    objeto.transform().setParent(nullptr);
    objeto_asociado = nullptr;
    objeto_agarrado = true;
    // A drawer still shut keeps its action and outline as they are; only abrir changes them for
    // opening.
    if (!esta_abierto) return;
    asignar_accion(Accion::Agarrar, false);
    SetOutlineEnabled(false);
}

void Tirador::reflect(engine::Reflector<Tirador>& r) {
    r.base<Elemento>()
        .field("tipo", &Tirador::tipo)
        .field("tipoDeTirador", &Tirador::tipoDeTirador)
        .field("objeto_asociado", &Tirador::objeto_asociado);
}
