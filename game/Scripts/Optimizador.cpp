/*
 * Flattens each floor's object trees into lists, picks the mesh renderers out of them, and
 * switches whole lists on or off when the floor changes. The object lists must be filled before
 * the renderer lists, which are built from them. After that a floor change touches no object tree.
 */
#include "Scripts/Optimizador.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Fields.h"

void Optimizador::start() {
    ExtraerHijosEnUnaLista(objetosPiso1, objetosTotalesPiso1);
    ExtraerHijosEnUnaLista(objetosPiso2, objetosTotalesPiso2);
    ExtraerHijosEnUnaLista(objetosPiso3, objetosTotalesPiso3);
    ExtraerMeshRendererEnUnaLista(objetosTotalesPiso1, mallasPiso1);
    ExtraerMeshRendererEnUnaLista(objetosTotalesPiso2, mallasPiso2);
    ExtraerMeshRendererEnUnaLista(objetosTotalesPiso3, mallasPiso3);
    DesactivarMeshRenderer({&mallasPiso1, &mallasPiso2, &mallasPiso3});
    // pisoActivado is still 0 here, so asking for floor 1 passes the check and draws it.
    ActivarPiso(1);
}

void Optimizador::ActivarPiso(int piso) {
    if (piso != pisoActivado) {
        // The chosen floor comes on last, so a renderer listed under two floors stays drawn.
        switch (piso) {
        case 1:
            DesactivarMeshRenderer({&mallasPiso2, &mallasPiso3});
            ActivarMeshRenderer(mallasPiso1);
            break;
        case 2:
            DesactivarMeshRenderer({&mallasPiso1, &mallasPiso3});
            ActivarMeshRenderer(mallasPiso2);
            break;
        case 3:
            DesactivarMeshRenderer({&mallasPiso1, &mallasPiso2});
            ActivarMeshRenderer(mallasPiso3);
            break;
        default:
            break;
        }
    }
    // Stored even when no case matched: after 2 and then 7, floor 2 stays drawn, and asking for 2
    // again repeats the switch.
    pisoActivado = piso;
}

void Optimizador::ExtraerHijosEnUnaLista(const Objetos& objetos, Objetos& lista) {
    for (const engine::Ref<engine::GameObject>& objeto : objetos)
        if (objeto) ExtraerHijosEnUnaLista(*objeto, lista);
}

// Adds the object itself before its descendants, depth first, so a top object's own renderer is
// found too.
void Optimizador::ExtraerHijosEnUnaLista(engine::GameObject& objeto, Objetos& lista) {
    lista.push_back(&objeto);
    for (engine::Transform* hijo : objeto.transform().children())
        ExtraerHijosEnUnaLista(hijo->gameObject(), lista);
}

// Looks only at the object itself, not its children, which is why the list passed in must already
// hold the descendants.
void Optimizador::ExtraerMeshRendererEnUnaLista(const Objetos& objetos, Mallas& lista) {
    for (const engine::Ref<engine::GameObject>& objeto : objetos)
        if (auto* malla = objeto ? objeto->getComponent<engine::MeshRenderer>() : nullptr)
            lista.push_back(malla);
}

void Optimizador::DesactivarMeshRenderer(std::initializer_list<const Mallas*> listas) {
    for (const Mallas* lista : listas)
        for (const engine::Ref<engine::MeshRenderer>& malla : *lista)
            if (malla) malla->setEnabled(false);
}

// Renderers destroyed since the lists were built read null and are skipped.
void Optimizador::ActivarMeshRenderer(const Mallas& lista) {
    for (const engine::Ref<engine::MeshRenderer>& malla : lista)
        if (malla) malla->setEnabled(true);
}

void Optimizador::reflect(engine::Reflector<Optimizador>& r) {
    r.field("objetosPiso1", &Optimizador::objetosPiso1)
        .field("objetosPiso2", &Optimizador::objetosPiso2)
        .field("objetosPiso3", &Optimizador::objetosPiso3);
}
