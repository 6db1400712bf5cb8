#pragma once
// The killer's X-ray: while enabled, his body's silhouette shows through walls. The outlines
// are made on the first enable and only switched after that.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/fx/Outline.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <vector>

class PsicopataOutline : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Renderer>> elementosOutline; // editor data: the parts to outline
    // One per part, made on the first enable; none before.
    std::optional<std::vector<engine::Ref<engine::Outline>>> outlines;

    void onEnable() override;
    void onDisable() override;

    static void reflect(engine::Reflector<PsicopataOutline>& r);

private:
    void crear_outlines();
};
