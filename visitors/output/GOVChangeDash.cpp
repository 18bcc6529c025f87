/*
 * Replaces the dash pattern of stroked paths and stroked texts by a configured one. ChangePath and
 * ChangeText skip unstroked objects and hand the present pattern to Differs, which converts the
 * configured lengths from page space to the objects' coordinates and compares the two. Only when
 * they differ is the converted pattern set and an instance recorded. The configured pattern itself
 * stays in page space in the members, the settings and the tagged record.
 */
#include "visitors/output/GOVChangeDash.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOVisualLineScale.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changedash {

const int32_t kNameMessage = 400145;
const int32_t kRecordMessage = 4308135;
const uint32_t kWorkflowFlags = 0x4000;
const GBuffer kPhaseKey("DashPhase");
const GBuffer kArrayKey("DashArray");
// Dash lengths that differ by less than this are taken as the same.
const double kLengthTolerance = 0.009;

GSharedObject<GValueImp> PhaseValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

// The table is wrapped as GTable<double>, the type that LoadSettings asks for.
GSharedObject<GValueImp> ArrayValue(const GTable<double>& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GTable<double>>(value));
}

} // namespace changedash

GOVChangeDash::GOVChangeDash(const GTable<double>& dashes, double phase)
    : mDashes(dashes), mPhase(phase) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changedash::kWorkflowFlags);
}

GOVChangeDash::~GOVChangeDash() = default;

GOVisitorBase* GOVChangeDash::Clone() const {
    return new GOVChangeDash(*this);
}

void GOVChangeDash::GetName(GString& out) const {
    LookupLocalizedString(changedash::kNameMessage, out);
}

void GOVChangeDash::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeDash::PublishDefaults() {
    DeclareSetting(changedash::kPhaseKey, changedash::PhaseValue(mPhase));
    DeclareSetting(changedash::kArrayKey, changedash::ArrayValue(mDashes));
}

void GOVChangeDash::PublishValues() {
    SetSetting(changedash::kPhaseKey, changedash::PhaseValue(mPhase));
    SetSetting(changedash::kArrayKey, changedash::ArrayValue(mDashes));
}

void GOVChangeDash::LoadSettings() {
    // Phase and array are taken over independently: one without a value of the expected type keeps
    // its present content.
    if (const double* phase = GetValueAs<double>(GetSetting(changedash::kPhaseKey).Get()))
        mPhase = *phase;
    if (const GTable<double>* dashes =
            GetValueAs<GTable<double>>(GetSetting(changedash::kArrayKey).Get()))
        mDashes = *dashes;
}

void GOVChangeDash::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kPhaseTag, mPhase);
    record.WriteLong(kCountTag, mDashes.GetCount());
    for (int32_t i = 0; i < mDashes.GetCount(); ++i)
        record.WriteDouble(kFirstEntryTag + i, mDashes[i]);
}

bool GOVChangeDash::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDouble(kPhaseTag, mPhase);
    int32_t count = 0;
    record.ReadLong(kCountTag, count);
    // A count from a stored record decides how many tags are read: a negative or huge one is
    // no pattern a profile wrote.
    if (count >= 0 && count <= kMaxStoredEntries) {
        // Collected in a local table and assigned as a whole, so the new entries replace the old
        // pattern instead of being appended to it.
        GTable<double> dashes;
        for (int32_t i = 0; i < count; ++i) {
            // Starts at 0 in each pass, so the previous entry cannot carry over if a read leaves
            // the variable untouched.
            double entry = 0;
            record.ReadDouble(kFirstEntryTag + i, entry);
            dashes.Append(entry);
        }
        mDashes = dashes;
    }
    PublishValues();
    return true;
}

void GOVChangeDash::ConfigurationCreated() {
    SetMessage(changedash::kRecordMessage);
}

bool GOVChangeDash::Differs(const GTable<double>& dashes, double phase, GTable<double>& converted,
                            double& convertedPhase) const {
    // The page's own transformation alone: lengths inside forms are not scaled by the forms.
    GMatrix inverse;
    // The configured lengths are in page space, so the inverse matrix supplies the factor. With a
    // scale of 0.5, the pattern [4 2] with phase 1 becomes [2 1] with phase 0.5.
    GOContextStack::TopBaseMatrix().Inverted(inverse);
    const double scale = VisualLineScale(inverse);
    convertedPhase = mPhase * scale;
    // Appends, so the caller must pass an empty table. The pattern is complete before the first
    // comparison, so it can be used even when that one already decides.
    for (int32_t i = 0; i < mDashes.GetCount(); ++i)
        converted.Append(mDashes[i] * scale);
    // The phase must match exactly; the tolerance applies to the lengths alone. Equal counts also
    // keep the index into dashes within range below.
    if (phase != convertedPhase || dashes.GetCount() != converted.GetCount())
        return true;
    const bool relative = GComparisonTolerance::GetRelative();
    for (int32_t i = 0; i < converted.GetCount(); ++i)
        if (!IsNearlyEqual(dashes[i], converted[i], changedash::kLengthTolerance, relative))
            return true;
    return false;
}

int32_t GOVChangeDash::ChangePath(GOPath* path) {
    if (!path->IsStroked())
        return 0;
    GTable<double> converted;
    double phase = 0;
    if (!Differs(path->GetDashArray(), path->GetDashPhase(), converted, phase))
        return 0;
    // Sets the converted pattern, not mDashes, because the path expects lengths in its own
    // coordinates.
    path->SetDash(converted, phase);
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeDash::ChangeText(GOText* text) {
    // Text that is only filled has no line to dash and keeps its pattern.
    if (!text->IsTextStroked())
        return 0;
    GTable<double> converted;
    double phase = 0;
    if (!Differs(text->GetDashArray(), text->GetDashPhase(), converted, phase))
        return 0;
    text->SetDashPattern(converted, phase);
    AddOwnInstance();
    return 3;
}

// With the empty pattern, a path dashed [3 2] differs by its count, 2 against 0, and becomes
// solid; a solid path with phase 0 is left alone.
void CreateChangeDash(GOVisitorRegistration&) {
    Register(new GOVChangeDash(GTable<double>(), 0.0));
}
