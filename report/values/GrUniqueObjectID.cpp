/*
 * Wraps another object id and pairs it with a serial, so wrappers of equal inner ids still differ
 * when their serials do. Hash, IsEqual, Write, Clone and Resolve each pass the inner part of the
 * work on to the wrapped id. A wrapper without an inner id is a valid state that each of them
 * checks for.
 */
#include "report/values/GrUniqueObjectID.h"

#include "core/text/GName.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

namespace {

const GName kGrUniqueObjectIDType("Type");
const GName kObjectID("ObjectID");
const GName kUniqueID("UniqueID");

} // namespace

GrUniqueObjectID::GrUniqueObjectID(GrObjectIDPtr& inner, int32_t serial) : mSerial(serial) {
    mInner = inner;
}

GrUniqueObjectID::~GrUniqueObjectID() = default;

void GrUniqueObjectID::Read(const GAObject& stored) {
    const GADict dict(stored);
    // Read into a local first, so the present inner id stays if this raises.
    GrObjectIDPtr inner = ReadObjectID(dict.Get(kObjectID));
    mInner = inner;
    mSerial = dict.GetNumber(kUniqueID).GetInt();
}

GAObject GrUniqueObjectID::Write(const GADoc& doc) const {
    if (mInner.Get() == nullptr)
        return GAObject();
    // Written before the dictionary is made, so an inner id that has no stored form leaves no
    // half-filled wrapper.
    const GAObject inner = mInner->Write(doc);
    if (inner.IsNull())
        return GAObject();
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put(kGrUniqueObjectIDType, GAName(doc, ObjectIDTypeName(kUnique), GAObjectImp::kCreateDirect));
    dict.Put(kUniqueID, GANumber(doc, mSerial, GAObjectImp::kCreateDirect));
    dict.Put(kObjectID, inner);
    return dict;
}

uint32_t GrUniqueObjectID::Hash() const {
    const uint32_t serial = static_cast<uint32_t>(mSerial);
    // An inner hash of 12 with serial 5 gives 9; without an inner id the hash is 5, the serial
    // itself.
    return mInner.Get() != nullptr ? mInner->Hash() ^ serial : serial;
}

bool GrUniqueObjectID::IsEqual(const GrObjectID& other) const {
    if (other.GetType() != kUnique)
        return false;
    const GrUniqueObjectID& id = static_cast<const GrUniqueObjectID&>(other);
    if (mSerial != id.mSerial)
        return false;
    // Two empty wrappers with the same serial are equal; an empty one never equals a filled one.
    if (mInner.Get() == nullptr || id.mInner.Get() == nullptr)
        return mInner.Get() == nullptr && id.mInner.Get() == nullptr;
    return id.mInner->IsEqual(*mInner);
}

GrObjectIDPtr GrUniqueObjectID::Clone() const {
    GrObjectIDPtr inner;
    if (mInner.Get() != nullptr)
        inner = mInner->Clone();
    // The constructor takes the cloned inner id over from the local handle, and the same serial
    // keeps the clone equal to its source.
    return GrObjectIDPtr(new GrUniqueObjectID(inner, mSerial));
}

void GrUniqueObjectID::Resolve() {
    if (mInner.Get() != nullptr)
        mInner->Resolve();
}
