/*
 * Gives removed objects an identity made of a box and a serial, and stores both as a direct PDF
 * dictionary. All the work is shared by the two concrete ids: they supply only GetType and Clone,
 * and the virtual GetType decides the stored "Type" name and which ids may be equal.
 */
#include "report/values/GrRemovedObjectID.h"

#include "core/platform/GSystemFunctions.h"
#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

namespace {

const GName kGrRemovedObjectIDType("Type");
const GName kBBox("BBox");
const GName kRemovedID("RemovedID");

} // namespace

GrRemovedObjectID::GrRemovedObjectID(const GRectBase<double>& box) : mBox(box), mSerial(0) {
    NextSerialNumber(mSerial);
}

GrRemovedObjectID::~GrRemovedObjectID() = default;

void GrRemovedObjectID::Read(const GAObject& stored) {
    const GADict dict(stored);
    mBox = ReadBox(dict.GetArray(kBBox));
    mSerial = dict.GetNumber(kRemovedID).GetInt();
}

GAObject GrRemovedObjectID::Write(const GADoc& doc) const {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put(kGrRemovedObjectIDType, GAName(doc, ObjectIDTypeName(GetType()), GAObjectImp::kCreateDirect));
    dict.Put(kBBox, WriteBox(doc, mBox));
    dict.Put(kRemovedID, GANumber(doc, mSerial, GAObjectImp::kCreateDirect));
    return dict;
}

uint32_t GrRemovedObjectID::Hash() const {
    // The type code is left out, so a content id and an annotation id with the same box and serial
    // share a hash; IsEqual tells them apart.
    return HashBox(mBox) ^ static_cast<uint32_t>(mSerial);
}

bool GrRemovedObjectID::IsEqual(const GrObjectID& other) const {
    // Must precede the cast, which is valid only for an id of the same kind.
    if (other.GetType() != GetType())
        return false;
    const GrRemovedObjectID& id = static_cast<const GrRemovedObjectID&>(other);
    return mSerial == id.mSerial && BoxesEqual(mBox, id.mBox);
}

GrRemovedContentObjectID::~GrRemovedContentObjectID() = default;

GrObjectIDPtr GrRemovedContentObjectID::Clone() const {
    // Passes the serial on: the constructor that takes only a box would draw a fresh one, and the
    // clone would not equal its source.
    return GrObjectIDPtr(new GrRemovedContentObjectID(GetBox(), GetSerial()));
}

GrRemovedAnnotationID::~GrRemovedAnnotationID() = default;

GrObjectIDPtr GrRemovedAnnotationID::Clone() const {
    return GrObjectIDPtr(new GrRemovedAnnotationID(GetBox(), GetSerial()));
}
