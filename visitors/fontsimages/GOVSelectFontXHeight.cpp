/*
 * Selects texts by comparing their measured x-height with a stored length through a stored
 * operator. A text that yields no measurement is decided by the select-if-unknown flag alone. The
 * three values exist as members, which the selection and the description read, and as settings.
 * Construction and ReadSettings publish the members, LoadSettings takes edited settings back, and
 * both directions have to cover the same three keys.
 */
#include "visitors/fontsimages/GOVSelectFontXHeight.h"

#include "core/localization/GLengthUnits.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOTextBase.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectfontxheight {

const uint32_t kWorkflowFlags = 0x6000;
const int32_t kNameMessage = 474130;
const int32_t kDescriptionMessage = 474131;
const int32_t kOperatorTexts = 440019;
const GBuffer kOperatorKey("Operator");
const GBuffer kXHeightKey("XHeight");
const GBuffer kSelectIfUnknownKey("SelectIfUnknown");

} // namespace selectfontxheight
} // namespace

GOVSelectFontXHeight::GOVSelectFontXHeight(int32_t comparison, double xHeight, bool selectIfUnknown)
    : mOperator(comparison), mXHeight(xHeight), mSelectIfUnknown(selectIfUnknown) {
    SetID(kVisitorID);
    // The select base's strategy already hands over every kind.
    PublishDefaults();
    SetFlags(selectfontxheight::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectFontXHeight::~GOVSelectFontXHeight() = default;

GOVisitorBase* GOVSelectFontXHeight::Clone() const {
    return new GOVSelectFontXHeight(*this);
}

void GOVSelectFontXHeight::GetName(GString& out) const {
    LookupLocalizedString(selectfontxheight::kNameMessage, out);
}

void GOVSelectFontXHeight::Describe(int32_t message, int32_t comparison, double xHeight,
                                    GString& out) {
    LookupLocalizedString(message, out);
    GString relation;
    // The operator code is an offset into consecutive messages: code 1 reads message 440020. A
    // code outside the known operators would fetch an unrelated message.
    LookupLocalizedString(selectfontxheight::kOperatorTexts + comparison, relation);
    // Three decimals; FormatLength gives units longer than 3 points a fourth.
    out.ReplaceArgs(relation, FormatLength(xHeight, 3));
}

void GOVSelectFontXHeight::GetDescription(GString& out) const {
    // Passes this visitor's own message; Describe is static and takes the message as an argument,
    // so other callers can fill a different sentence with the same two parts.
    Describe(selectfontxheight::kDescriptionMessage, mOperator, mXHeight, out);
}

void GOVSelectFontXHeight::WriteSettings(const GOTaggedRecord& record) const {
    // The tags, not the order of these calls, tie each value to its reader in ReadSettings. A
    // changed tag number would cut off records already written.
    record.WriteLong(kOperatorTag, mOperator);
    record.WriteDouble(kXHeightTag, mXHeight);
    record.WriteBool(kSelectIfUnknownTag, mSelectIfUnknown);
}

bool GOVSelectFontXHeight::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kOperatorTag, mOperator);
    record.ReadDouble(kXHeightTag, mXHeight);
    record.ReadBool(kSelectIfUnknownTag, mSelectIfUnknown);
    // Publishes after the three reads, so that a later LoadSettings does not bring the former
    // values back.
    PublishValues();
    return true;
}

void GOVSelectFontXHeight::PublishDefaults() {
    using namespace selectfontxheight;
    // The value types here, int32_t, double and bool, must match those PublishValues stores and
    // LoadSettings asks for; with another type the value would not be taken over.
    DeclareSetting(kOperatorKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mOperator)));
    DeclareSetting(kXHeightKey, GSharedObject<GValueImp>(new GConcreteValueImp<double>(mXHeight)));
    DeclareSetting(kSelectIfUnknownKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mSelectIfUnknown)));
}

void GOVSelectFontXHeight::PublishValues() {
    using namespace selectfontxheight;
    SetSetting(kOperatorKey, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mOperator)));
    SetSetting(kXHeightKey, GSharedObject<GValueImp>(new GConcreteValueImp<double>(mXHeight)));
    SetSetting(kSelectIfUnknownKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mSelectIfUnknown)));
}

void GOVSelectFontXHeight::LoadSettings() {
    using namespace selectfontxheight;
    const int32_t* comparison = GetValueAs<int32_t>(GetSetting(kOperatorKey).Get());
    // Unlike the two settings below, which keep the member when the value is missing or of another
    // kind, the operator falls back to 0.
    mOperator = comparison ? *comparison : 0;
    if (const double* xHeight = GetValueAs<double>(GetSetting(kXHeightKey).Get()))
        mXHeight = *xHeight;
    if (const bool* unknown = GetValueAs<bool>(GetSetting(kSelectIfUnknownKey).Get()))
        mSelectIfUnknown = *unknown;
}

bool GOVSelectFontXHeight::SelectTextBase(GOTextBase* textBase) {
    // A null text is never selected, even with select-if-unknown set: the flag speaks only for a
    // text that exists but cannot be measured.
    if (!textBase)
        return false;
    double measured = 0;
    if (!textBase->GetXHeight(measured))
        return mSelectIfUnknown;
    // The measured height is the left side and the setting the right, so the operator reads as
    // "text stands in relation to setting". Swapping the arguments would reverse the unequal
    // operators. The comparator is built for each text and so follows changes to mOperator at
    // once.
    return GOVComparator(mOperator, GOVComparator::kTextSizeUnit, GOVComparator::kRound, 2.0)
        .Compare(measured, mXHeight);
}

void CreateSelectFontXHeight(GOVisitorRegistration&) {
    // The registered prototype starts with operator code 1, a length of 4.0 and unmeasurable texts
    // left unselected.
    Register(new GOVSelectFontXHeight(1, 4.0, false));
}
