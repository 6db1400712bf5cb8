#pragma once
// A developer shell: its first frame starts a routine that ends at once.
#include "engine/core/Component.h"

class TestBed : public engine::Behaviour {
public:
    void start() override;

private:
    engine::Routine Nada();
};
