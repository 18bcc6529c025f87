/*
 * Keeps the bounding box of an object and stores it in a small direct dictionary. A box of four
 * zeros stands for no box: writing leaves its entry out, and reading a dictionary without a usable
 * box gives the default rectangle. Reading, writing, hashing and comparing the box itself are left
 * to shared box helpers.
 */
#include "report/values/GrValueObjectInfo.h"

#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"
#include "report/values/GrObjectID.h"
#include "report/values/GrValueTypeNames.h"
#include "report/values/GrValueVisitor.h"

namespace {

const GName kGrValueObjectInfoType("Type");
const GName kGrValueObjectInfoBBox("BBox");

} // namespace

GrValueObjectInfo::~GrValueObjectInfo() = default;

void GrValueObjectInfo::Read(const GAObject& stored) {
    const GAObject box = GADict(stored).Get(kGrValueObjectInfoBBox);
    // Reset before the checks, so a missing entry or one that is not an array does not leave the
    // box of an earlier reading.
    mBox = GRectBase<double>();
    if (box.GetType() != GAObjectImp::kArray)
        return;
    try {
        // The member is assigned only after ReadBox has returned, so if it throws, the default box
        // set above stays whole.
        mBox = ReadBox(GAArray(box));
    } catch (const GAExWrongObjectType&) {
        // A box that is not four numbers is no box.
    }
}

GAObject GrValueObjectInfo::Write(const GADoc& target) const {
    const GADict dict(target, GAObjectImp::kCreateDirect);
    dict.Put(kGrValueObjectInfoType, GAName(target, ValueTypeName(kObjInfo), GAObjectImp::kCreateDirect));
    // One coordinate other than zero is enough to store the box: 0, 0, 10, 0 is written although
    // it has no height.
    if (mBox.mX0 != 0 || mBox.mY0 != 0 || mBox.mX1 != 0 || mBox.mY1 != 0)
        dict.Put(kGrValueObjectInfoBBox, WriteBox(target, mBox));
    return dict;
}

uint32_t GrValueObjectInfo::Hash() const {
    return HashBox(mBox);
}

bool GrValueObjectInfo::Equals(const GrValue& other) const {
    return other.GetType() == kObjInfo &&
           BoxesEqual(static_cast<const GrValueObjectInfo&>(other).mBox, mBox);
}

bool GrValueObjectInfo::Less(const GrValue& other) const {
    // Two object infos are never less than one another, whatever their boxes, so only the kind
    // decides the order.
    return other.GetType() != kObjInfo && KindLess(other);
}

void GrValueObjectInfo::Accept(GrValueVisitor& visitor) const {
    visitor.VisitObjectInfo(*this);
}
