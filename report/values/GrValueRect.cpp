#include "report/values/GrValueRect.h"

#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "report/values/GrObjectID.h"
#include "report/values/GrValueFormat.h"
#include "report/values/GrValueToTextVisitor.h"
#include "report/values/GrValueTypeNames.h"
#include "report/values/GrValueVisitor.h"

namespace {

const GName kGrValueRectType("Type");
const GName kCoordinates("Coordinates");

} // namespace

GrValueRect::~GrValueRect() = default;

void GrValueRect::Read(const GAObject& stored) {
    mRect = ReadBox(GADict(stored).GetArray(kCoordinates));
}

GAObject GrValueRect::Write(const GADoc& target) const {
    const GADict dict(target, GAObjectImp::kCreateDirect);
    dict.Put(kGrValueRectType, GAName(target, ValueTypeName(kRect), GAObjectImp::kCreateDirect));
    dict.Put(kCoordinates, WriteBox(target, mRect));
    return dict;
}

uint32_t GrValueRect::Hash() const {
    return HashBox(mRect);
}

bool GrValueRect::Equals(const GrValue& other) const {
    return other.GetType() == kRect &&
           BoxesEqual(static_cast<const GrValueRect&>(other).mRect, mRect);
}

bool GrValueRect::Less(const GrValue& other) const {
    return other.GetType() != kRect && KindLess(other);
}

void GrValueRect::Accept(GrValueVisitor& visitor) const {
    visitor.VisitRect(*this);
}

void GrValueRect::Format(GString& out, const GrValueSupport::GrValueToTextVisitor& visitor,
                         int32_t precision) const {
    const double numbers[4] = {
        visitor.ConvertLength(mRect.mX0, precision), visitor.ConvertLength(mRect.mY0, precision),
        visitor.ConvertLength(mRect.mX1, precision), visitor.ConvertLength(mRect.mY1, precision)};
    FormatNumberList(numbers, 4, GString("("), GString(", "), GString(")"), precision, out);
}
