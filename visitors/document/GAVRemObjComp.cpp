#include "visitors/document/GAVRemObjComp.h"

#include "pdf/objects/GAObject.h"

GAVRemObjComp::GAVRemObjComp() : mChanged(false) {}

GAVRemObjComp::~GAVRemObjComp() = default;

void GAVRemObjComp::VisitObject(const GAObject& object) {
    if (object.IsNull() || !object->IsCompressed())
        return;
    object->SetCompressed(false);
    mChanged = true;
}
