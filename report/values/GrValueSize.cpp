#include "report/values/GrValueSize.h"

#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "report/values/GrValueFormat.h"
#include "report/values/GrValueHash.h"
#include "report/values/GrValueToTextVisitor.h"
#include "report/values/GrValueTypeNames.h"
#include "report/values/GrValueVisitor.h"

namespace {

const GName kGrValueSizeType("Type");
const GName kGrValueSizeCoordinates("Coordinates");

} // namespace

GrValueSize::~GrValueSize() = default;

void GrValueSize::Read(const GAObject& stored) {
    const GAArray coordinates = GADict(stored).GetArray(kGrValueSizeCoordinates);
    mWidth = coordinates.GetNumber(0).GetReal();
    mHeight = coordinates.GetNumber(1).GetReal();
}

GAObject GrValueSize::Write(const GADoc& target) const {
    const GADict dict(target, GAObjectImp::kCreateDirect);
    dict.Put(kGrValueSizeType, GAName(target, ValueTypeName(kSize), GAObjectImp::kCreateDirect));
    const GAArray coordinates(target, GAObjectImp::kCreateDirect);
    coordinates.Append(GANumber(target, mWidth, GAObjectImp::kCreateDirect));
    coordinates.Append(GANumber(target, mHeight, GAObjectImp::kCreateDirect));
    dict.Put(kGrValueSizeCoordinates, coordinates);
    return dict;
}

uint32_t GrValueSize::Hash() const {
    return HashDouble(mHeight) ^ HashDouble(mWidth);
}

bool GrValueSize::Equals(const GrValue& other) const {
    if (other.GetType() != kSize)
        return false;
    const GrValueSize& size = static_cast<const GrValueSize&>(other);
    return size.mWidth == mWidth && size.mHeight == mHeight;
}

bool GrValueSize::Less(const GrValue& other) const {
    return other.GetType() != kSize && KindLess(other);
}

void GrValueSize::Accept(GrValueVisitor& visitor) const {
    visitor.VisitSize(*this);
}

void GrValueSize::Format(GString& out, const GrValueSupport::GrValueToTextVisitor& visitor,
                         int32_t precision) const {
    const double numbers[2] = {visitor.ConvertLength(mWidth, precision),
                               visitor.ConvertLength(mHeight, precision)};
    FormatNumberList(numbers, 2, GString("("), GString(", "), GString(")"), precision, out);
}
