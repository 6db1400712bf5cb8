#pragma once
// Marks a light as belonging to a season's decoration.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class LightTag : public engine::Behaviour {
public:
    enum class Tag { DEFAULT = 0, HALLOWEEN_2026 = 1 };

    Tag tag = Tag::DEFAULT;

    Tag GetTag() const { return tag; }

    static void reflect(engine::Reflector<LightTag>& r);
};
