#include "report/values/GrValueString.h"

#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAString.h"
#include "report/values/GrValueVisitor.h"

GrValueString::~GrValueString() = default;

void GrValueString::Read(const GAObject& stored) {
    GAString(stored).GetText(mText);
}

GAObject GrValueString::Write(const GADoc& target) const {
    return GAString(target, mText, 0);
}

bool GrValueString::Equals(const GrValue& other) const {
    return other.GetType() == kString && static_cast<const GrValueString&>(other).mText == mText;
}

bool GrValueString::Less(const GrValue& other) const {
    if (other.GetType() != kString)
        return KindLess(other);
    return mText < static_cast<const GrValueString&>(other).mText;
}

void GrValueString::Accept(GrValueVisitor& visitor) const {
    visitor.VisitString(*this);
}
