/*
 * Runs an empty routine; the lone co_return makes it a coroutine.
 */
#include "TestBed/TestBed.h"

void TestBed::start() {
    startRoutine(Nada());
}

engine::Routine TestBed::Nada() {
    co_return;
}
