#include "report/values/GrAnyObjectID.h"

#include "core/text/GName.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

namespace {

const GName kGrAnyObjectIDType("Type");
const GName kGrAnyObjectIDIndex("Index");

} // namespace

GrAnyObjectID::~GrAnyObjectID() = default;

void GrAnyObjectID::Read(const GAObject& stored) {
    mNumber = GADict(stored).GetNumber(kGrAnyObjectIDIndex).GetInt();
}

GAObject GrAnyObjectID::Write(const GADoc& doc) const {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put(kGrAnyObjectIDType, GAName(doc, ObjectIDTypeName(kAnyObject), GAObjectImp::kCreateDirect));
    dict.Put(kGrAnyObjectIDIndex, GANumber(doc, mNumber, GAObjectImp::kCreateDirect));
    return dict;
}

bool GrAnyObjectID::IsEqual(const GrObjectID& other) const {
    return other.GetType() == kAnyObject && other.Hash() == Hash();
}

GrObjectIDPtr GrAnyObjectID::Clone() const {
    return GrObjectIDPtr(new GrAnyObjectID(*this));
}
