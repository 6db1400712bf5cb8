#pragma once
// A fixture worked with one tool in the player's hands, as the locks on the final door and
// the mirror are: it offers its action while the tool is held and its work is not done.
// One whose scene references are missing says so once and stays inert.
#include "Scripts/Cartera.h"
#include "Scripts/Elementos/Elemento.h"

#include "engine/fx/Outline.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

class ElementoConHerramienta : public Elemento {
public:
    void update() override;

protected:
    virtual bool herramienta_en_mano() const = 0;
    virtual bool hecha() const = 0;
    virtual Accion accion_ofrecida() const { return Accion::Agarrar; }

    // At the first frame: one error per missing field, and the lock becomes inert.
    void requiere_referencias(std::initializer_list<std::pair<std::string_view, bool>> campos);
    // The player's hands hold a T.
    template <class T> static bool en_mano() { return Cartera::cartera && Cartera::cartera->contiene<T>(); }
    bool es_inerte() const { return inerte; }
    // Removes the highlights for good, once the work they pointed at is done.
    static void destruir(const std::vector<engine::Ref<engine::Outline>>& outlines);
    // The use action may do its work: the lock is alive and not yet done.
    bool puede_usarse() const { return !inerte && !hecha(); }

private:
    bool inerte = false;
};
