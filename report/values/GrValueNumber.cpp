/*
 * Wraps one double that is read from and written as a bare PDF number, without a dictionary or
 * type name around it. Numbers are ordered by value among themselves and by KindLess against other
 * kinds.
 */
#include "report/values/GrValueNumber.h"

#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "report/values/GrValueHash.h"
#include "report/values/GrValueVisitor.h"

GrValueNumber::~GrValueNumber() = default;

void GrValueNumber::Read(const GAObject& stored) {
    mValue = GANumber(stored).GetReal();
}

GAObject GrValueNumber::Write(const GADoc& target) const {
    return GANumber(target, mValue, 0);
}

uint32_t GrValueNumber::Hash() const {
    // Gives both zeros the same hash, as Equals requires.
    return HashDouble(mValue);
}

bool GrValueNumber::Equals(const GrValue& other) const {
    return other.GetType() == kNumber && static_cast<const GrValueNumber&>(other).mValue == mValue;
}

bool GrValueNumber::Less(const GrValue& other) const {
    if (other.GetType() != kNumber)
        return KindLess(other);
    // With a NaN on either side this is false in both directions, so a NaN has no place in the
    // order.
    return mValue < static_cast<const GrValueNumber&>(other).mValue;
}

void GrValueNumber::Accept(GrValueVisitor& visitor) const {
    visitor.VisitNumber(*this);
}
