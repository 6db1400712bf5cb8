/*
 * Makes the instance that woke last the shared one.
 */
#include "Scripts/Cartera.h"

void Cartera::awake() {
    cartera = this;
}
