/*
 * Hands itself to its singleton base on waking, nothing more.
 */
#include "EventosEspeciales/Halloween/HalloweenSpecialEvent.h"

void HalloweenSpecialEvent::awake() {
    Instance(this);
}
