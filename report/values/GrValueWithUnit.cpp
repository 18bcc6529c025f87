/*
 * Wraps one inner value to mark it as a measure and hands the real work on to it: reading,
 * writing, comparing and copying all recurse, with a missing inner value handled apart. No number
 * is converted here; a visitor learns from the calls around the inner value that a unit applies.
 */
#include "report/values/GrValueWithUnit.h"

#include "core/localization/GLengthUnits.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "report/values/GrValueReader.h"
#include "report/values/GrValueRect.h"
#include "report/values/GrValueTypeNames.h"
#include "report/values/GrValueVisitor.h"

namespace {

const GName kGrValueWithUnitType("Type");
const GName kGrValueWithUnitValue("Value");

} // namespace

GrValueWithUnit::~GrValueWithUnit() = default;

void GrValueWithUnit::Read(const GAObject& stored) {
    const GAObject value = GADict(stored).Get(kGrValueWithUnitValue);
    // A stored form without the entry clears any inner value held before.
    if (value.IsNull())
        mInner = nullptr;
    else
        mInner = ReadValue(value);
}

GAObject GrValueWithUnit::Write(const GADoc& target) const {
    const GADict dict(target, 0);
    dict.Put(kGrValueWithUnitType, GAName(target, ValueTypeName(kWithUnit), 0));
    // The entry is left out when there is no inner value, which Read turns back into none.
    if (!mInner.IsNull())
        dict.Put(kGrValueWithUnitValue, mInner->Write(target));
    return dict;
}

uint32_t GrValueWithUnit::Hash() const {
    // The complement never equals its operand, so a wrapped value and the bare one hash
    // differently: an inner hash of 5 gives 0xFFFFFFFA, and no inner value gives 0xFFFFFFFF.
    return ~(mInner.IsNull() ? 0u : mInner->Hash());
}

bool GrValueWithUnit::Equals(const GrValue& other) const {
    if (other.GetType() != kWithUnit)
        return false;
    const GrValueRef& inner = static_cast<const GrValueWithUnit&>(other).mInner;
    if (mInner.IsNull() || inner.IsNull())
        return mInner.IsNull() && inner.IsNull();
    return inner->Equals(*mInner);
}

bool GrValueWithUnit::Less(const GrValue& other) const {
    if (other.GetType() != kWithUnit)
        return KindLess(other);
    const GrValueRef& inner = static_cast<const GrValueWithUnit&>(other).mInner;
    // With both missing the result is false in either direction, as a strict order requires.
    if (mInner.IsNull() || inner.IsNull())
        return mInner.IsNull() && !inner.IsNull();
    return mInner->Less(*inner);
}

void GrValueWithUnit::Accept(GrValueVisitor& visitor) const {
    // Has to precede the inner value's call, so that the visitor knows about the unit when the
    // lengths arrive.
    visitor.EnterWithUnit(*this);
    if (!mInner.IsNull())
        mInner->Accept(visitor);
    visitor.LeaveWithUnit(*this);
}

// Adds to what the text already holds: with "mm" as the abbreviation, "12" becomes "12 mm".
void GrValueWithUnit::AppendUnitSuffix(GString& text) {
    text += GString(" ");
    text += GetDefaultUnitAbbreviation();
}

GrValueRef GrValueWithUnit::FromRect(const GRectBase<double>& rect) {
    return GrValueRef(new GrValueWithUnit(new GrValueRect(rect)));
}

// The inner value is changed in place, so anyone else holding a reference to it sees the change
// too.
void GrValueWithUnit::KeepCopyIn(const GADoc& target, GACloneStrategy& strategy) {
    if (!mInner.IsNull())
        mInner->KeepCopyIn(target, strategy);
}
