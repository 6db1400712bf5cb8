/*
 * Registers the object as the persistent instance on creation.
 */
#include "Events/EventController.h"

void EventController::awake() {
    Instance(this);
}
