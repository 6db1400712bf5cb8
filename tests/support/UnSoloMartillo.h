#pragma once
// Tests that go for one hammer of the house leave the scene's set-up only that copy to show,
// whatever it would draw: called after the load and before the first frame.
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/EstadoEscena.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>
#include <string>

inline Objeto* un_solo_martillo(engine::Runtime& runtime, const std::string& nombre) {
    engine::GameObject* found = runtime.find(nombre);
    Objeto* martillo = found ? found->getComponent<Objeto>() : nullptr;
    EXPECT_NE(martillo, nullptr) << nombre;
    EXPECT_TRUE(EstadoEscena::estadoEscena);
    if (martillo && EstadoEscena::estadoEscena) EstadoEscena::estadoEscena->martillos = {martillo};
    return martillo;
}
