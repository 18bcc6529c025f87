/*
 * Lets a visitor meet operators unknown to the reader like other content objects: Process hands
 * the object to the visitor and Clone copy-constructs it, ignoring the strategy.
 */
#include "model/content/GOUnknownObject.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"

GOUnknownObject::~GOUnknownObject() = default;

const GOObjectKindSet& GOUnknownObject::GetKindSet() const {
    // Built on the first call and shared by all instances, so the returned reference stays valid.
    static const GOObjectKindSet kinds = GOContentObject::GetKindSet() | GOObjectKindSet(54);
    return kinds;
}

std::unique_ptr<GOObject> GOUnknownObject::Clone(GOCloneStrategy&) const {
    return std::make_unique<GOUnknownObject>(*this);
}

void GOUnknownObject::Process(GOVisitor& visitor) {
    try {
        visitor.VisitUnknownObject(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}
