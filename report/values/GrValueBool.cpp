/*
 * Implements truth values around two shared instances, both made on the first call of Get and kept
 * by a reference that is never released.
 */
#include "report/values/GrValueBool.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADoc.h"
#include "report/values/GrValueVisitor.h"

namespace {

constexpr int32_t kTrueTextId = 5201014;
constexpr int32_t kFalseTextId = 5201015;

// Holds its one reference for the rest of the run.
GrValueBool* MakeShared(bool value) {
    GrValueBool* shared = new GrValueBool(value);
    // Without this reference the last handle to let go would delete an instance that Get still
    // hands out.
    shared->AddRef();
    return shared;
}

} // namespace

GrValueBool::~GrValueBool() = default;

GrValueBool* GrValueBool::Get(bool value) {
    static GrValueBool* const sFalse = MakeShared(false);
    static GrValueBool* const sTrue = MakeShared(true);
    return value ? sTrue : sFalse;
}

void GrValueBool::Read(const GAObject& stored) {
    // Changes the instance in place, so it is meant for a newly made value: on one from Get it
    // would change the truth value for every holder.
    mValue = GABool(stored).GetValue();
}

GAObject GrValueBool::Write(const GADoc& target) const {
    return GABool(target, mValue, 0);
}

bool GrValueBool::Equals(const GrValue& other) const {
    return other.GetType() == kBool && static_cast<const GrValueBool&>(other).mValue == mValue;
}

bool GrValueBool::Less(const GrValue& other) const {
    if (other.GetType() != kBool)
        return KindLess(other);
    // True only for false against true; equal values are not less either way.
    return !mValue && static_cast<const GrValueBool&>(other).mValue;
}

void GrValueBool::Accept(GrValueVisitor& visitor) const {
    visitor.VisitBool(*this);
}

GString GrValueBool::GetText() const {
    return GetLocalizedString(mValue ? kTrueTextId : kFalseTextId);
}
