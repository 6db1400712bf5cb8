/*
 * Runs the panel's rows and its trades. While the panel is open, update rebuilds each row from the
 * current state: everything in it is hidden, then the one item that applies is shown. A pressed
 * button leads to a trade, which either spends a free use or asks for a rewarded ad and carries
 * the grant along as a callback. The ad's path ends by showing a message and closing the panel,
 * while a free use leaves it open and shows up in the counter on the next refresh.
 */
#include "Scripts/UI/TruquesPanel.h"

#include "Ads/AdsKeys.h"
#include "Core/Finder.h"
#include "Scripts/Armas/Escopeta.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/ManagerIdioma.h"
#include "Scripts/PsicopataOutline.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace {

// Both overloads accept null and do nothing, so a reference left unset in the scene only means
// that its item never appears.
void mostrar(engine::GameObject* objeto, bool activo) {
    if (objeto) objeto->setActive(activo);
}

// Switches the component's whole object, not just the component, so children of a button go with
// it.
void mostrar(engine::Component* componente, bool activo) {
    if (componente) componente->gameObject().setActive(activo);
}

// The press: stop what the button was doing, then a short elastic punch of its scale.
void golpe(engine::Image* boton) {
    if (!boton) return;
    engine::Tween::kill(&boton->transform(), true);
    engine::tween::punchScale(boton->transform(), engine::Vector3(0.1f, 0.1f, 0.1f), 0.2f, 1, 1.0f);
}

// Looks the outline up on each call, so switching on and switching off each act on what the scene
// holds at that moment. With no outline it does nothing.
void conOutline(bool activo) {
    if (PsicopataOutline* outline = BrevantGames::Core::Finder::AnyByType<PsicopataOutline>())
        outline->setEnabled(activo);
}

} // namespace

void TruquesPanel::awake() {
    escopeta = engine::findObjectOfType<Escopeta>(true);
    for (Puerta* puerta : engine::findObjectsOfType<Puerta>())
        puertas.emplace_back(puerta);
}

// The ad state is read once here and decides the mode from then on. With ads on, or with no ad
// manager, the counters stay at 0 and are not consulted.
void TruquesPanel::start() {
    const AdsManager* ads = AdsManager::Instance();
    adsDisabled = ads && ads->AdsDisabled();
    if (!adsDisabled) return;
    conteo_escopeta_int = USOS_GRATIS;
    conteo_cerraduras_int = USOS_GRATIS;
    mostrar(conteo_RecargarEscopeta.get(), true);
    mostrar(conteo_RestaurarCerraduras.get(), true);
}

void TruquesPanel::update() {
    // A closed panel costs nothing per frame; its rows are brought up to date by the first update
    // after opening.
    if (!abierto) return;
    ActualizarEscopeta();
    ActualizarCerraduras();
    ActualizarRayosX();
}

void TruquesPanel::AbrirPanel() {
    mostrar(panel.get(), true);
    abierto = true;
}

void TruquesPanel::CerrarPanel() {
    mostrar(panel.get(), false);
    abierto = false;
}

// Asks about the same placement that PedirAnuncio shows, so the buttons and the request agree. All
// three rows depend on this one answer.
bool TruquesPanel::PuedeMostrarAnuncio() const {
    const AdsManager* ads = AdsManager::Instance();
    return ads && ads->CanShowRewarded(AdsKeys::kRewardReloadShotgun);
}

// English is the fallback here: only "es" gives Spanish, so a count of 2 with no language manager
// reads "REMAINING: 2".
std::string TruquesPanel::Conteo(int conteo) const {
    bool es = ManagerIdioma::managerIdioma && ManagerIdioma::managerIdioma->idioma == "es";
    return (es ? "RESTANTES: " : "REMAINING: ") + std::to_string(conteo);
}

// Covers every button and note of the shotgun row. The refresh calls it with false first, which is
// what keeps a single item visible; a new item for the row must be added here too.
void TruquesPanel::SetActiveEscopetaOpts(bool activo) {
    mostrar(botonRecargarEscopeta.get(), activo);
    mostrar(botonRecargarEscopetaXVeces.get(), activo);
    for (engine::GameObject* nota : {escopetaAnuncioNoDisponible.get(), escopetaCargada.get(),
                                     escopetaNoEncontrada.get(), escopetaRecargada_Reclamado.get()})
        mostrar(nota, activo);
}

void TruquesPanel::SetActiveCerradurasOpts(bool activo) {
    mostrar(botonRestaurarCerraduras.get(), activo);
    mostrar(botonRestaurarCerradurasXVeces.get(), activo);
    for (engine::GameObject* nota : {cerradurasAnuncioNoDisponible.get(), cerradurasEnBuenEstado.get(),
                                     cerradurasRestauradas_Reclamado.get()})
        mostrar(nota, activo);
}

void TruquesPanel::SetActiveRayosX(bool activo) {
    mostrar(botonRayosX.get(), activo);
    mostrar(rayosXAnuncioNoDisponible.get(), activo);
    // Hidden whatever activo is; ActualizarRayosX turns this note on by itself.
    mostrar(rayosXActualmenteActivos.get(), false);
}

void TruquesPanel::ActualizarEscopeta() {
    if (adsDisabled && conteo_RecargarEscopeta) conteo_RecargarEscopeta->text = Conteo(conteo_escopeta_int);
    SetActiveEscopetaOpts(false);
    // The order of the tests is their priority. A gun not yet found or already loaded hides the
    // trade, so no free use or ad is offered for a reload that isn't needed. With ads off, an
    // empty gun and 1 use left show the free button; at 0 the used-up note takes its place.
    if (!escopeta || !escopeta->encontrada)
        mostrar(escopetaNoEncontrada.get(), true);
    else if (escopeta->cargada)
        mostrar(escopetaCargada.get(), true);
    else if (adsDisabled && conteo_escopeta_int <= 0)
        mostrar(escopetaRecargada_Reclamado.get(), true);
    else if (adsDisabled)
        mostrar(botonRecargarEscopetaXVeces.get(), true);
    else if (PuedeMostrarAnuncio())
        mostrar(botonRecargarEscopeta.get(), true);
    else
        mostrar(escopetaAnuncioNoDisponible.get(), true);
}

void TruquesPanel::ActualizarCerraduras() {
    if (adsDisabled && conteo_RestaurarCerraduras)
        conteo_RestaurarCerraduras->text = Conteo(conteo_cerraduras_int);
    SetActiveCerradurasOpts(false);
    // One broken door is enough to offer the trade. Empty references are skipped before esta_rota
    // is read.
    bool alguna_rota = std::any_of(puertas.begin(), puertas.end(),
                                   [](const engine::Ref<Puerta>& p) { return p && p->esta_rota; });
    if (!alguna_rota)
        mostrar(cerradurasEnBuenEstado.get(), true);
    else if (adsDisabled && conteo_cerraduras_int <= 0)
        mostrar(cerradurasRestauradas_Reclamado.get(), true);
    else if (adsDisabled)
        mostrar(botonRestaurarCerradurasXVeces.get(), true);
    else if (PuedeMostrarAnuncio())
        mostrar(botonRestaurarCerraduras.get(), true);
    else
        mostrar(cerradurasAnuncioNoDisponible.get(), true);
}

void TruquesPanel::ActualizarRayosX() {
    SetActiveRayosX(false);
    // There is no free branch in this row: when the effect is not running, the button depends on
    // an ad being available.
    if (rayosXActivados)
        mostrar(rayosXActualmenteActivos.get(), true);
    else if (PuedeMostrarAnuncio())
        mostrar(botonRayosX.get(), true);
    else
        mostrar(rayosXAnuncioNoDisponible.get(), true);
}

void TruquesPanel::Trueque(int& conteo, const std::function<void()>& otorgar, engine::GameObject* mensaje) {
    if (adsDisabled) {
        if (conteo <= 0) return;
        // conteo refers to the panel's own counter, so a press at 3 leaves 2. The check above
        // keeps it from going below 0.
        --conteo;
        otorgar();
        return;
    }
    // The grant is captured by copy because the ad finishes after this call has returned. The free
    // counter plays no part on this path.
    PedirAnuncio([this, otorgar, mensaje] {
        otorgar();
        MostrarMensaje(mensaje);
    });
}

void TruquesPanel::PedirAnuncio(std::function<void()> otorgar) {
    AdsManager* ads = AdsManager::Instance();
    // Checked again at the press, since the availability behind the visible button dates from the
    // last refresh.
    if (!ads || !ads->CanShowRewarded(AdsKeys::kRewardReloadShotgun)) return;
    ads->ShowRewarded(AdsKeys::kRewardReloadShotgun, [self = engine::Ref(this), otorgar = std::move(otorgar)](
                                                         AdsManager::RewardedResult result) {
        // The grants hold a bare pointer to the panel, so self must be tested before they run. Any
        // result other than REWARD grants nothing and leaves the panel as it is.
        if (result == AdsManager::RewardedResult::REWARD && self) otorgar();
    });
}

void TruquesPanel::MostrarMensaje(engine::GameObject* mensaje) {
    mostrar(mensaje, true);
    // The method is called by name, so this string and its entry in reflect must be changed
    // together.
    invoke("DesactivarMensajes", DURACION_MENSAJE);
    CerrarPanel();
}

void TruquesPanel::Trueque_RecargarEscopeta() {
    golpe(botonRecargarEscopeta.get());
    Trueque(
        conteo_escopeta_int,
        [this] {
            // Tested when the grant runs, which for a paid trade is after the ad and not at the
            // press.
            if (escopeta) escopeta->asignar_cartucho();
        },
        mensajeEscopetaRecargada.get());
}

void TruquesPanel::Trueque_RestaurarCerraduras() {
    golpe(botonRestaurarCerraduras.get());
    Trueque(
        conteo_cerraduras_int,
        [this] {
            // Goes through all the collected doors without asking which are broken; one payment
            // covers them all.
            for (const engine::Ref<Puerta>& puerta : puertas)
                if (puerta) puerta->restaurar_cerradura();
        },
        mensajeCerradurasRestauradas.get());
}

void TruquesPanel::Trueque_ActivarTemporalmenteRayosX() {
    // Refuses a press while the effect runs, so a second routine can't start and have the first
    // one's end cut it short.
    if (rayosXActivados) return;
    golpe(botonRayosX.get());
    // Skips Trueque and goes straight to the ad, because this trade has no free uses to spend.
    PedirAnuncio([this] {
        startRoutine(ActivarRayosX(DURACION_RAYOS_X));
        MostrarMensaje(mensajeRayosXActivados.get());
    });
}

engine::Routine TruquesPanel::ActivarRayosX(float duracion) {
    // The flag stays set for the whole wait and drives both the row's note and the guard against
    // another press. It is cleared only after the outline is off.
    rayosXActivados = true;
    conOutline(true);
    co_await engine::waitForSeconds(duracion);
    conOutline(false);
    rayosXActivados = false;
}

void TruquesPanel::DesactivarMensajes() {
    // Hides all three messages, since the delayed call doesn't say which one was shown.
    for (engine::GameObject* mensaje :
         {mensajeEscopetaRecargada.get(), mensajeCerradurasRestauradas.get(), mensajeRayosXActivados.get()})
        mostrar(mensaje, false);
}

void TruquesPanel::reflect(engine::Reflector<TruquesPanel>& r) {
    using C = TruquesPanel;
    // The counters, the mode flags and the found gun and doors are not registered; awake, start
    // and the trades fill them at run time.
    r.field("panel", &C::panel)
        .field("botonTruques", &C::botonTruques)
        .field("botonRecargarEscopeta", &C::botonRecargarEscopeta)
        .field("botonRecargarEscopetaXVeces", &C::botonRecargarEscopetaXVeces)
        .field("conteo_RecargarEscopeta", &C::conteo_RecargarEscopeta)
        .field("escopetaAnuncioNoDisponible", &C::escopetaAnuncioNoDisponible)
        .field("escopetaCargada", &C::escopetaCargada)
        .field("escopetaNoEncontrada", &C::escopetaNoEncontrada)
        .field("escopetaRecargada_Reclamado", &C::escopetaRecargada_Reclamado)
        .field("mensajeEscopetaRecargada", &C::mensajeEscopetaRecargada)
        .field("botonRestaurarCerraduras", &C::botonRestaurarCerraduras)
        .field("botonRestaurarCerradurasXVeces", &C::botonRestaurarCerradurasXVeces)
        .field("conteo_RestaurarCerraduras", &C::conteo_RestaurarCerraduras)
        .field("cerradurasAnuncioNoDisponible", &C::cerradurasAnuncioNoDisponible)
        .field("cerradurasEnBuenEstado", &C::cerradurasEnBuenEstado)
        .field("cerradurasRestauradas_Reclamado", &C::cerradurasRestauradas_Reclamado)
        .field("mensajeCerradurasRestauradas", &C::mensajeCerradurasRestauradas)
        .field("botonRayosX", &C::botonRayosX)
        .field("rayosXAnuncioNoDisponible", &C::rayosXAnuncioNoDisponible)
        .field("rayosXActualmenteActivos", &C::rayosXActualmenteActivos)
        .field("mensajeRayosXActivados", &C::mensajeRayosXActivados)
        .method("AbrirPanel", &C::AbrirPanel)
        .method("CerrarPanel", &C::CerrarPanel)
        .method("Trueque_RecargarEscopeta", &C::Trueque_RecargarEscopeta)
        .method("Trueque_RestaurarCerraduras", &C::Trueque_RestaurarCerraduras)
        .method("Trueque_ActivarTemporalmenteRayosX", &C::Trueque_ActivarTemporalmenteRayosX)
        .method("DesactivarMensajes", &C::DesactivarMensajes);
}
