#pragma once
// A developer probe: marks the navigation mesh's point nearest to a target, green when
// there is one within reach and red when there is none.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace TEST {

class FindClosestPoint : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> closest;

    void update() override;

    static void reflect(engine::Reflector<FindClosestPoint>& r);
};

} // namespace TEST
