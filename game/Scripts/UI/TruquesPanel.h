#pragma once
// The house's help panel: three trades, each paid by a rewarded ad (a shotgun reload, every
// broken door lock restored, the killer's X-ray for a minute). With ads off the first two are
// free, three times each, and there is no X-ray. While open, each row shows exactly one of its
// buttons or notes, refreshed every frame.
//
// The component sits on an object that stays active: the panel it shows and hides is a child,
// so closing it does not stop the X-ray routine.
#include "Ads/AdsManager.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include <functional>
#include <vector>

class Escopeta;
class Puerta;

class TruquesPanel : public engine::Behaviour {
public:
    static constexpr int USOS_GRATIS = 3;
    static constexpr float DURACION_MENSAJE = 2.5f;
    static constexpr float DURACION_RAYOS_X = 60.0f;

    // Editor data.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> botonTruques;
    engine::Ref<engine::Image> botonRecargarEscopeta;
    engine::Ref<engine::Image> botonRecargarEscopetaXVeces;
    engine::Ref<engine::RichText> conteo_RecargarEscopeta;
    engine::Ref<engine::GameObject> escopetaAnuncioNoDisponible;
    engine::Ref<engine::GameObject> escopetaCargada;
    engine::Ref<engine::GameObject> escopetaNoEncontrada;
    engine::Ref<engine::GameObject> escopetaRecargada_Reclamado;
    engine::Ref<engine::GameObject> mensajeEscopetaRecargada;
    engine::Ref<engine::Image> botonRestaurarCerraduras;
    engine::Ref<engine::Image> botonRestaurarCerradurasXVeces;
    engine::Ref<engine::RichText> conteo_RestaurarCerraduras;
    engine::Ref<engine::GameObject> cerradurasAnuncioNoDisponible;
    engine::Ref<engine::GameObject> cerradurasEnBuenEstado;
    engine::Ref<engine::GameObject> cerradurasRestauradas_Reclamado;
    engine::Ref<engine::GameObject> mensajeCerradurasRestauradas;
    engine::Ref<engine::Image> botonRayosX;
    engine::Ref<engine::GameObject> rayosXAnuncioNoDisponible;
    engine::Ref<engine::GameObject> rayosXActualmenteActivos;
    engine::Ref<engine::GameObject> mensajeRayosXActivados;

    int conteo_escopeta_int = 0;   // free reloads left
    int conteo_cerraduras_int = 0; // free restores left
    bool adsDisabled = false;      // as on the first frame
    bool abierto = false;
    bool rayosXActivados = false;

    // Found at creation; doors activated later are not the panel's.
    engine::Ref<Escopeta> escopeta;
    std::vector<engine::Ref<Puerta>> puertas;

    void awake() override;
    void start() override;
    void update() override;

    void AbrirPanel();
    void CerrarPanel();
    void Trueque_RecargarEscopeta();
    void Trueque_RestaurarCerraduras();
    void Trueque_ActivarTemporalmenteRayosX();
    void DesactivarMensajes();
    engine::Routine ActivarRayosX(float duracion);

    void SetActiveEscopetaOpts(bool activo);
    void SetActiveCerradurasOpts(bool activo);
    void SetActiveRayosX(bool activo);
    void ActualizarEscopeta();
    void ActualizarCerraduras();
    void ActualizarRayosX();

    static void reflect(engine::Reflector<TruquesPanel>& r);

private:
    bool PuedeMostrarAnuncio() const;
    // Free while ads are off and uses are left; else paid by a rewarded ad. The grant of a
    // paid trade runs only on a reward and only while the panel still exists.
    void Trueque(int& conteo, const std::function<void()>& otorgar, engine::GameObject* mensaje);
    // The paid grant's ending: its message for a moment, and the panel closed.
    void MostrarMensaje(engine::GameObject* mensaje);
    void PedirAnuncio(std::function<void()> otorgar);
    std::string Conteo(int conteo) const;
};
