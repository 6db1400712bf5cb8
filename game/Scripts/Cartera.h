#pragma once
// The hands: one slot for a carried item, one for the weapon that fires, one for a grabbed
// bone of the enemy. A slot counts as filled while its object still exists. Slots are always
// tested in the order object, weapon, bone. The newest instance wins.
#include "Scripts/Armas/Arma.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/Hueso.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <array>

class Cartera : public engine::Behaviour {
public:
    static inline engine::Ref<Cartera> cartera;

    // A taken shotgun stands in both the object and the weapon slot.
    engine::Ref<Objeto> objeto_en_mano;
    engine::Ref<Arma> arma_en_mano;
    engine::Ref<Hueso> hueso_en_mano;

    void awake() override;

    bool contiene_algo() const { return obtener_contenido() != nullptr; }
    bool contiene_objeto() const { return bool(objeto_en_mano); }
    bool contiene_arma() const { return bool(arma_en_mano); }
    bool contiene_hueso() const { return bool(hueso_en_mano); }
    // Whether any slot holds a T or something derived from it.
    template <class T> bool contiene() const {
        for (Elemento* elemento : espacios()) {
            if (dynamic_cast<T*>(elemento)) return true;
        }
        return false;
    }
    // The first filled slot, or null when the hands are empty.
    Elemento* obtener_contenido() const {
        for (Elemento* elemento : espacios()) {
            if (elemento) return elemento;
        }
        return nullptr;
    }

private:
    std::array<Elemento*, 3> espacios() const {
        return {objeto_en_mano.get(), arma_en_mano.get(), hueso_en_mano.get()};
    }
};
