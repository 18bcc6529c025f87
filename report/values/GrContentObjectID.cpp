#include "report/values/GrContentObjectID.h"

#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "report/values/GrObjectPositions.h"

#include <cstdint>

GrContentObjectID::~GrContentObjectID() = default;

void GrContentObjectID::Read(const GAObject& stored) {
    mObject = nullptr;
    mPosition = GANumber(stored).GetInt();
}

GAObject GrContentObjectID::Write(const GADoc& doc) const {
    if (mPosition == -1)
        return GAObject();
    return GANumber(doc, mPosition, GAObjectImp::kCreateDirect);
}

uint32_t GrContentObjectID::Hash() const {
    if (mObject != nullptr)
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(mObject));
    return static_cast<uint32_t>(mPosition);
}

bool GrContentObjectID::IsEqual(const GrObjectID& other) const {
    if (other.GetType() != kContentObject)
        return false;
    const GrContentObjectID& id = static_cast<const GrContentObjectID&>(other);
    if (mObject != nullptr)
        return mObject == id.mObject;
    return id.mObject == nullptr && mPosition == id.mPosition;
}

GrObjectIDPtr GrContentObjectID::Clone() const {
    return GrObjectIDPtr(new GrContentObjectID(*this));
}

void GrContentObjectID::Resolve() {
    if (mObject == nullptr)
        return;
    GrObjectPositions* positions = GrObjectPositions::Current();
    mPosition = positions ? positions->ContentObjectPosition(mObject) : -1;
    mObject = nullptr;
}
