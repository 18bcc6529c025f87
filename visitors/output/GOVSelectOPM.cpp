/*
 * Selects elements that overprint and whose overprint mode stands in the chosen relation to
 * mOverprintMode. Paths and texts share SelectPainted, which honours the choice of fill and
 * stroke, while shadings and images test their fill overprint directly; all of them end in
 * MatchesMode. Stored records come in three versions, and ReadSettings fills in what the older
 * ones do not say before it publishes the members.
 */
#include "visitors/output/GOVSelectOPM.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectopm {

const int32_t kNameMessage = 492954;
const int32_t kDescriptionMessage = 492955;
const int32_t kInvertedDescriptionMessage = 492956;
const int32_t kModeZeroMessage = 492952;
const int32_t kModeOneMessage = 492953;
const uint32_t kWorkflowFlags = 0x1F000;

const GBuffer kOPMStateKey("OPMState");
const GBuffer kSelectIfNotEqualKey("SelectIfNotEqual");
const GBuffer kSelectFillKey("SelectFill");
const GBuffer kSelectStrokeKey("SelectStroke");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace selectopm
} // namespace

GOVSelectOPM::GOVSelectOPM(bool selectFill, bool selectStroke, int32_t overprintMode,
                           bool selectIfNotEqual)
    : mSelectFill(selectFill), mSelectStroke(selectStroke), mOverprintMode(overprintMode),
      mSelectIfNotEqual(selectIfNotEqual) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectopm::kWorkflowFlags);
}

// The defaulted copy does not run the constructor body above, so ID, flags and declared settings
// reach a clone only through the base class's own copying.
GOVSelectOPM::GOVSelectOPM(const GOVSelectOPM& other) = default;

GOVSelectOPM::~GOVSelectOPM() = default;

GOVisitorBase* GOVSelectOPM::Clone() const {
    return new GOVSelectOPM(*this);
}

int32_t GOVSelectOPM::GetVersion() const {
    // The highest version ReadSettings has a branch for; raising it calls for a new branch there.
    return 3;
}

void GOVSelectOPM::GetName(GString& out) const {
    LookupLocalizedString(selectopm::kNameMessage, out);
}

void GOVSelectOPM::GetDescription(GString& out) const {
    LookupLocalizedString(mSelectIfNotEqual ? selectopm::kInvertedDescriptionMessage
                                            : selectopm::kDescriptionMessage,
                          out);
    GString mode;
    // A mode other than 1 is described with the text for mode 0.
    LookupLocalizedString(
        mOverprintMode == 1 ? selectopm::kModeOneMessage : selectopm::kModeZeroMessage, mode);
    out.ReplaceArgs(mode);
}

void GOVSelectOPM::PublishDefaults() {
    DeclareSetting(selectopm::kOPMStateKey, selectopm::LongValue(mOverprintMode));
    DeclareSetting(selectopm::kSelectIfNotEqualKey, selectopm::BoolValue(mSelectIfNotEqual));
    DeclareSetting(selectopm::kSelectFillKey, selectopm::BoolValue(mSelectFill));
    DeclareSetting(selectopm::kSelectStrokeKey, selectopm::BoolValue(mSelectStroke));
}

void GOVSelectOPM::PublishValues() {
    SetSetting(selectopm::kOPMStateKey, selectopm::LongValue(mOverprintMode));
    SetSetting(selectopm::kSelectIfNotEqualKey, selectopm::BoolValue(mSelectIfNotEqual));
    SetSetting(selectopm::kSelectFillKey, selectopm::BoolValue(mSelectFill));
    SetSetting(selectopm::kSelectStrokeKey, selectopm::BoolValue(mSelectStroke));
}

void GOVSelectOPM::LoadSettings() {
    if (const int32_t* mode = GetValueAs<int32_t>(GetSetting(selectopm::kOPMStateKey).Get()))
        mOverprintMode = *mode;
    if (const bool* on = GetValueAs<bool>(GetSetting(selectopm::kSelectIfNotEqualKey).Get()))
        mSelectIfNotEqual = *on;
    if (const bool* on = GetValueAs<bool>(GetSetting(selectopm::kSelectFillKey).Get()))
        mSelectFill = *on;
    if (const bool* on = GetValueAs<bool>(GetSetting(selectopm::kSelectStrokeKey).Get()))
        mSelectStroke = *on;
}

void GOVSelectOPM::WriteSettings(const GOTaggedRecord& record) const {
    // All four tags are written in every case, but ReadSettings honours the two paint tags under
    // version 3 only. That is why a record with a paint left out must not carry the list for
    // version 1 or 2.
    record.WriteLong(kOPMStateTag, mOverprintMode);
    record.WriteBool(kSelectIfNotEqualTag, mSelectIfNotEqual);
    record.WriteBool(kSelectFillTag, mSelectFill);
    record.WriteBool(kSelectStrokeTag, mSelectStroke);
    // With both paints chosen an older reader understands the record.
    if (mSelectFill && mSelectStroke)
        record.WriteLongTable(GOTaggedRecord::kTagVersions,
                              GTable<int32_t>{mSelectIfNotEqual ? 2 : 1});
}

bool GOVSelectOPM::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    if (version == 1 || version == 2) {
        record.ReadLong(kOPMStateTag, mOverprintMode);
        // Version 1 knows no inversion, so the member is reset and not left at what this object
        // held before.
        if (version == 1)
            mSelectIfNotEqual = false;
        else
            record.ReadBool(kSelectIfNotEqualTag, mSelectIfNotEqual);
        // Neither older version lets a paint be left out, so both are switched on whatever the
        // record holds under the paint tags.
        mSelectFill = true;
        mSelectStroke = true;
    } else if (version == 3) {
        record.ReadLong(kOPMStateTag, mOverprintMode);
        record.ReadBool(kSelectIfNotEqualTag, mSelectIfNotEqual);
        record.ReadBool(kSelectFillTag, mSelectFill);
        record.ReadBool(kSelectStrokeTag, mSelectStroke);
    }
    PublishValues();
    return true;
}

bool GOVSelectOPM::MatchesMode(const GOElement& element) const {
    // The element's mode is reduced to 0 or 1 before the comparison, and the outer != flips the
    // result when mSelectIfNotEqual is set. For an element of mode 1 and a chosen mode 0, the
    // inner test is false: not inverted gives false, inverted gives true.
    const int32_t mode = element.GetOverprintMode() ? 1 : 0;
    return (mode == mOverprintMode) != mSelectIfNotEqual;
}

bool GOVSelectOPM::SelectPainted(const GOElement& element) const {
    // A paint counts only when it is both chosen and overprinting: with fill alone chosen, a path
    // whose stroke overprints is passed over, and with neither chosen nothing matches. The
    // overprint test is needed beside the mode, since an inverted mode test would also match
    // elements that do not overprint.
    const bool overprints = (mSelectFill && element.GetFillOverprint()) ||
                            (mSelectStroke && element.GetStrokeOverprint());
    return overprints && MatchesMode(element);
}

bool GOVSelectOPM::SelectShading(GOShading* shading) {
    // mSelectFill and mSelectStroke are not consulted here, nor for images, so the paint choice
    // narrows paths and texts only.
    return shading->GetFillOverprint() && MatchesMode(*shading);
}

bool GOVSelectOPM::SelectPath(GOPath* path) {
    return SelectPainted(*path);
}

bool GOVSelectOPM::SelectText(GOText* text) {
    return SelectPainted(*text);
}

bool GOVSelectOPM::SelectImageInterface(GOImageInterface* image) {
    const GOElement* element = image->GetElement();
    // An image interface that yields no element is not selected, inverted or not.
    return element && element->GetFillOverprint() && MatchesMode(*element);
}

void CreateSelectOPM(GOVisitorRegistration&) {
    Register(new GOVSelectOPM(true, true, 0, false));
}
