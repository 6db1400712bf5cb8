#pragma once
// Names of stored preferences shared by several classes.

class PlayerPrefsKeys {
public:
    // Index of the enemy's chosen skin; readers default to 0.
    static constexpr const char* SKIN_SELECCIONADA = "SKIN_SELECCIONADA";
    // 1 while the enemy wears his mask, 0 once it has been shot off.
    static constexpr const char* MASCARA_COLOCADA = "MASCARA_COLOCADA";
};
