/*
 * Identifies an annotation first by its pointer and, after Resolve, by position and rectangle,
 * which can be stored. Resolve looks the position up in the current GrObjectPositions, so it has
 * to run while those are set; Read restores an id that is already in the resolved form.
 */
#include "report/values/GrAnnotationID.h"

#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "report/values/GrObjectPositions.h"

#include <cstdint>

namespace {

const GName kType("Type");
const GName kRect("Rect");
const GName kIndex("Index");
const GName kAnnotType("AnnotType");

} // namespace

GrAnnotationID::~GrAnnotationID() = default;

void GrAnnotationID::Read(const GAObject& stored) {
    const GADict dict(stored);
    mAnnotation = nullptr;
    mRect = ReadBox(dict.GetArray(kRect));
    mPosition = dict.GetNumber(kIndex).GetInt();
    mKind = dict.GetNumber(kAnnotType).GetInt();
}

GAObject GrAnnotationID::Write(const GADoc& doc) const {
    // Position -1 means that none is known, and such an id is not stored: the caller gets an empty
    // object.
    if (mPosition == -1)
        return GAObject();
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put(kType, GAName(doc, ObjectIDTypeName(kAnnotation), GAObjectImp::kCreateDirect));
    dict.Put(kRect, WriteBox(doc, mRect));
    dict.Put(kIndex, GANumber(doc, mPosition, GAObjectImp::kCreateDirect));
    dict.Put(kAnnotType, GANumber(doc, mKind, GAObjectImp::kCreateDirect));
    return dict;
}

uint32_t GrAnnotationID::Hash() const {
    // Ids without a pointer all hash alike, leaving IsEqual to separate them. Resolve changes the
    // hash, so an id filed by its hash before is not found by it afterwards.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(mAnnotation));
}

bool GrAnnotationID::IsEqual(const GrObjectID& other) const {
    if (other.GetType() != kAnnotation)
        return false;
    const GrAnnotationID& id = static_cast<const GrAnnotationID&>(other);
    // A pointer decides alone, so an unresolved id never equals a resolved one. mKind is not
    // compared.
    if (mAnnotation != nullptr)
        return mAnnotation == id.mAnnotation;
    return id.mAnnotation == nullptr && mPosition == id.mPosition && mRect.IsNearlyEqual(id.mRect);
}

GrObjectIDPtr GrAnnotationID::Clone() const {
    return GrObjectIDPtr(new GrAnnotationID(*this));
}

void GrAnnotationID::Resolve() {
    if (mAnnotation == nullptr)
        return;
    int32_t position = -1;
    GrObjectPositions* positions = GrObjectPositions::Current();
    if (positions && positions->AnnotationPosition(mAnnotation, position))
        mPosition = position;
    // The pointer is dropped even when no position was found; mPosition then keeps its earlier
    // value.
    mAnnotation = nullptr;
}
