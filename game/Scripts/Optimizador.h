#pragma once
// Draws one floor of the house at a time. The mesh renderers below each floor's top objects
// are gathered once, on the first frame; a floor change then walks those lists only. Only
// drawing is switched: the objects, their colliders and their behaviour stay active.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <vector>

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

class Optimizador : public engine::Behaviour {
public:
    using Objetos = std::vector<engine::Ref<engine::GameObject>>;
    using Mallas = std::vector<engine::Ref<engine::MeshRenderer>>;

    // Editor data: the top objects of floors 1, 2 and 3.
    Objetos objetosPiso1;
    Objetos objetosPiso2;
    Objetos objetosPiso3;

    // Each floor's objects with all their descendants, and their mesh renderers, filled on
    // the first frame and never again.
    Objetos objetosTotalesPiso1;
    Objetos objetosTotalesPiso2;
    Objetos objetosTotalesPiso3;
    Mallas mallasPiso1;
    Mallas mallasPiso2;
    Mallas mallasPiso3;
    int pisoActivado = 0; // the floor last asked for, whatever its number

    void start() override;

    // Shows floor 1, 2 or 3 when it is not the floor last asked for; any other number
    // changes no renderer. Either way it becomes the floor last asked for.
    void ActivarPiso(int piso);

    static void reflect(engine::Reflector<Optimizador>& r);

private:
    static void ExtraerHijosEnUnaLista(const Objetos& objetos, Objetos& lista);
    static void ExtraerHijosEnUnaLista(engine::GameObject& objeto, Objetos& lista);
    static void ExtraerMeshRendererEnUnaLista(const Objetos& objetos, Mallas& lista);
    static void DesactivarMeshRenderer(std::initializer_list<const Mallas*> listas);
    static void ActivarMeshRenderer(const Mallas& lista);
};
