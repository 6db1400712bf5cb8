#pragma once
// The controller of the game scene. On its first frame it prepares the house for the
// difficulty: every lock and tool hidden, the shells into random empty drawers, then the
// difficulty's locks with one copy of each tool they need, some of them into drawers, and
// the deadly water heater and the black fog where the difficulty calls for them. It also keeps
// the in-game hour, one per death so far, which the player's death raises and the HUD's hour
// label shows. The newest instance wins.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <string>
#include <vector>

class BlackDistanceFog;
class Calefon;
class Objeto;
class Tirador;

class EstadoEscena : public engine::Behaviour {
public:
    static inline engine::Ref<EstadoEscena> estadoEscena;

    // Editor data: the candidate copies of each tool, each copy placed somewhere in the house.
    std::vector<engine::Ref<Objeto>> sopletes, pinzas, martillos, tenazas, codigos, llavesOxidadas;
    std::vector<engine::Ref<Objeto>> cartuchos;
    engine::Ref<Objeto> llaveRoja, llaveAzul, cajaDeMadera;
    std::vector<engine::Ref<Tirador>> cajones; // the drawers that can receive an item
    // The objects of the final door's locks, and the safe.
    engine::Ref<engine::GameObject> electricidad, madera, candadoRojo, candadoAzul, soga, tubo, caja_fuerte;
    engine::Ref<Calefon> calefon;
    engine::Ref<BlackDistanceFog> nieblaNegra; // disabled in the scene; only Activar_NieblaNegra enables it

    // 0 at the start of a match; never lowered.
    int hora = 0;

    void awake() override;
    void start() override;

    int ObtenerHora() const { return hora; }
    // True from the sixth hour on: the game is lost.
    bool SinVidas() const;
    void SumarHora();
    // "00:00" at the start, "05:00" at the last hour.
    std::string ObtenerHoraEnTexto() const;

    void ActivarTraba_1();
    void ActivarTraba_2();
    void ActivarTraba_3();
    void ActivarTraba_4();
    void ActivarTraba_5__CAJA_FUERTE();
    void Activar_CalefonPasadisoMortal();
    void Activar_NieblaNegra();

    void DesactivarTodo();
    static void desactivar_objetos(const std::vector<engine::Ref<Objeto>>& objetos);
    // Shows one random copy, unless one is shown already; that copy may go into a drawer.
    void activar_objetos_aleatoriamente(const std::vector<engine::Ref<Objeto>>& objetos,
                                        bool puede_aparecer_en_cajon);
    void intentar_meter_objeto_en_cajon(Objeto& obj);
    // A random empty drawer; none when there is none, or the one drawn has no anchor.
    Tirador* obtener_cajon_vacio() const;

    static void reflect(engine::Reflector<EstadoEscena>& r);

private:
    void aplicar_skin();
    void preparar_casa();
};
