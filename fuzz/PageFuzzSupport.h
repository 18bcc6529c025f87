#pragma once

// What the fuzz targets that walk or render a document's pages share: steps whose refusals are
// fine answers, and the check that every context a walk entered is left again.

#include "core/streams/GException.h"
#include "fuzz/FuzzSupport.h"
#include "model/GOContextStack.h"

// Runs one step; a GException is the step's answer to hostile input, not a fault.
template <class Step>
void TryStep(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

// No page, form, content or object context is left behind (the base entries stay).
inline void CheckPageContextsLeft() {
    Check(GOContextStack::GetPageDepth() == 1);
    Check(GOContextStack::GetFormDepth() == 1);
    Check(GOContextStack::GetContentDepth() == 1);
    Check(GOContextStack::GetObjectDepth() == 0);
}
