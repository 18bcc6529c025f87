#include "report/values/GrAreaID.h"

#include "core/platform/GSystemFunctions.h"
#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

namespace {

const GName kGrAreaIDType("Type");
const GName kAreaKey("Area");
const GName kAreaID("AreaID");

} // namespace

GrAreaID::GrAreaID() : mNumber(0) {
    NextSerialNumber(mNumber);
}

GrAreaID::GrAreaID(const GRectBase<double>& rect) : mNumber(0) {
    mRects.Append(rect);
    NextSerialNumber(mNumber);
}

GrAreaID::GrAreaID(const GRectBase<double>& rect, int32_t number) : mNumber(number) {
    mRects.Append(rect);
}

GrAreaID::GrAreaID(const GTable<GRectBase<double>>& rects) : mRects(rects), mNumber(0) {
    NextSerialNumber(mNumber);
}

GrAreaID::GrAreaID(const GTable<GRectBase<double>>& rects, int32_t number)
    : mRects(rects), mNumber(number) {}

GrAreaID::~GrAreaID() = default;

void GrAreaID::Read(const GAObject& stored) {
    const GADict dict(stored);
    const GAArray area = dict.GetArray(kAreaKey);
    const int32_t count = area.GetCount();
    for (int32_t i = 0; i < count; ++i)
        mRects.Append(ReadBox(area.GetArray(i)));
    mNumber = dict.GetNumber(kAreaID).GetInt();
}

GAObject GrAreaID::Write(const GADoc& doc) const {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put(kGrAreaIDType, GAName(doc, ObjectIDTypeName(kArea), GAObjectImp::kCreateDirect));
    const GAArray area(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < mRects.GetCount(); ++i)
        area.Append(WriteBox(doc, mRects[i]));
    dict.Put(kAreaKey, area);
    dict.Put(kAreaID, GANumber(doc, mNumber, GAObjectImp::kCreateDirect));
    return dict;
}

uint32_t GrAreaID::Hash() const {
    uint32_t hash = static_cast<uint32_t>(mNumber);
    for (int32_t i = 0; i < mRects.GetCount(); ++i)
        hash ^= HashBox(mRects[i]);
    return hash;
}

bool GrAreaID::IsEqual(const GrObjectID& other) const {
    if (other.GetType() != kArea)
        return false;
    const GrAreaID& id = static_cast<const GrAreaID&>(other);
    if (mNumber != id.mNumber || mRects.GetCount() != id.mRects.GetCount())
        return false;
    for (int32_t i = 0; i < mRects.GetCount(); ++i) {
        if (!BoxesEqual(mRects[i], id.mRects[i]))
            return false;
    }
    return true;
}

GrObjectIDPtr GrAreaID::Clone() const {
    return GrObjectIDPtr(new GrAreaID(mRects, mNumber));
}
