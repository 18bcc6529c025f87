/*
 * Gives the placed PostScript XObject its kinds, its copy and its visit; Process runs
 * ProcessResource ahead of VisitPSXObject, so the visitor meets the element after its resource.
 */
#include "model/elements/GOPSXObject.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"

GOPSXObject::GOPSXObject(GOResource* resource) : GOXObject(resource) {}

GOPSXObject::GOPSXObject(const GOPSXObject& other, GOCloneStrategy& strategy)
    : GOXObject(other, strategy) {}

GOPSXObject::~GOPSXObject() = default;

const GOObjectKindSet& GOPSXObject::GetKindSet() const {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const GOObjectKindSet kinds = GOXObject::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOPSXObject::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOPSXObject>(*this, strategy);
}

void GOPSXObject::Process(GOVisitor& visitor) {
    ProcessResource(visitor);
    try {
        visitor.VisitPSXObject(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}
