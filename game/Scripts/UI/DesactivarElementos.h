#pragma once
// A developer switch, acting when a pointer goes down on it, for the mesh renderers that were
// active on its first frame: Tipo1 flips each one on or off, Tipo2 takes their materials away.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/PointerEventData.h"

#include <cstdint>
#include <vector>

class DesactivarElementos : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    enum class Tipo : std::int32_t { Tipo1 = 0, Tipo2 = 1 };

    Tipo tipo = Tipo::Tipo1;
    std::vector<engine::Ref<engine::MeshRenderer>> render; // collected on the first frame

    void start() override;
    void onPointerDown(engine::PointerEventData& eventData) override;

    static void reflect(engine::Reflector<DesactivarElementos>& r);
};
