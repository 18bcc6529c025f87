/*
 * Selects page objects by how many separations they ink. Each Select method has its object turned
 * into a list of colorant names, CountPlates reduces the list to a number or to -1, and Decide
 * compares that number with mReference under the operator code in mOperator. The counting methods
 * are static and take the fill and stroke choice as arguments, so they work without a configured
 * selection. The settings live in the members and are mirrored as published values, through
 * PublishValues one way and LoadSettings the other.
 */
#include "visitors/output/GOVSelectNumOfColorPlates.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GComparator.h"
#include "core/text/GString.h"
#include "model/elements/GOColorantCollection.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <string>

namespace selectnumofcolorplates {

const int32_t kNameMessage = 400080;
const int32_t kDescriptionMessage = 400081;
const int32_t kOnlyConsideringMessage = 400083;
const int32_t kFillMessage = 450303;
const int32_t kStrokeMessage = 450304;
const int32_t kNothingCountedMessage = 474735;
// The operator texts are this plus the code ("less than" is 440020).
const int32_t kOperatorTextBase = 440019;
const uint32_t kWorkflowFlags = 0x1000;

const GBuffer kOperatorKey("Operator");
const GBuffer kRefNumKey("RefNum");
const GBuffer kFillKey("Fill");
const GBuffer kStrokeKey("Stroke");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// Fill and stroke colorants of one painted element, each name once.
GTable<GBuffer> PaintedNames(bool countFill, bool filled, const GOColorSpec& fill, bool countStroke,
                             bool stroked, const GOColorSpec& stroke) {
    // The names of fill and stroke are gathered in found, which may hold repeats, and names keeps
    // one of each. A fill naming Cyan and Magenta with a stroke naming Magenta and Black ends as
    // three names, so Magenta counts as one plate.
    GTable<GBuffer> names;
    GTable<GBuffer> found;
    if (countFill && filled)
        CollectColorantNames(fill, found, false);
    if (countStroke && stroked)
        CollectColorantNames(stroke, found, false);
    for (int32_t i = 0; i < found.GetCount(); ++i)
        AppendColorantUniquely(names, found[i]);
    return names;
}

} // namespace selectnumofcolorplates

namespace snocp = selectnumofcolorplates;

GOVSelectNumOfColorPlates::GOVSelectNumOfColorPlates(int32_t comparison, int32_t reference,
                                                     bool fill, bool stroke)
    : mOperator(comparison), mReference(reference), mFill(fill), mStroke(stroke) {
    SetID(kVisitorID);
    SetFlags(snocp::kWorkflowFlags);
    SetSubID(0);
    PublishDefaults();
}

GOVSelectNumOfColorPlates::GOVSelectNumOfColorPlates(const GOVSelectNumOfColorPlates& other) =
    default;

GOVSelectNumOfColorPlates::~GOVSelectNumOfColorPlates() = default;

int32_t GOVSelectNumOfColorPlates::CountPlates(const GTable<GBuffer>& names) {
    static const GBuffer kNone("None");
    static const GBuffer kAll("All");
    int32_t count = 0;
    bool all = false;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        if (names[i] == kNone)
            continue;
        if (names[i] == kAll) {
            all = true;
            continue;
        }
        ++count;
    }
    // None with Cyan gives 1, All with Cyan gives 1, All alone or with None gives -1, and an empty
    // list or None alone gives 0. The -1 must stay apart from 0, because 0 is a real count that
    // Decide compares.
    return count == 0 && all ? -1 : count;
}

GOVisitorBase* GOVSelectNumOfColorPlates::Clone() const {
    return new GOVSelectNumOfColorPlates(*this);
}

int32_t GOVSelectNumOfColorPlates::GetVersion() const {
    return 2;
}

// With neither paint counted, shadings and images would be refused while paths and texts would all
// count 0 plates, so a setting such as less than 1 would select every path and text.
bool GOVSelectNumOfColorPlates::Validate(GString& why) const {
    if (mFill || mStroke)
        return true;
    LookupLocalizedString(snocp::kNothingCountedMessage, why);
    return false;
}

void GOVSelectNumOfColorPlates::GetName(GString& out) const {
    LookupLocalizedString(snocp::kNameMessage, out);
}

void GOVSelectNumOfColorPlates::GetDescription(GString& out) const {
    GString comparison;
    // Code 1 gives 440019 + 1 = 440020, the text for "less than". The message numbers must
    // therefore follow the order of the operator codes.
    LookupLocalizedString(snocp::kOperatorTextBase + mOperator, comparison);
    const GString reference(std::to_string(mReference).c_str());
    if (mFill && mStroke) {
        LookupLocalizedString(snocp::kDescriptionMessage, out);
        out.ReplaceArgs(comparison, reference);
        return;
    }
    LookupLocalizedString(snocp::kOnlyConsideringMessage, out);
    GString considered;
    LookupLocalizedString(mFill ? snocp::kFillMessage : snocp::kStrokeMessage, considered);
    out.ReplaceArgs(comparison, reference, considered);
}

void GOVSelectNumOfColorPlates::PublishDefaults() {
    DeclareSetting(snocp::kOperatorKey, snocp::LongValue(mOperator));
    DeclareSetting(snocp::kRefNumKey, snocp::LongValue(mReference));
    DeclareSetting(snocp::kFillKey, snocp::BoolValue(mFill));
    DeclareSetting(snocp::kStrokeKey, snocp::BoolValue(mStroke));
}

void GOVSelectNumOfColorPlates::PublishValues() {
    SetSetting(snocp::kOperatorKey, snocp::LongValue(mOperator));
    SetSetting(snocp::kRefNumKey, snocp::LongValue(mReference));
    SetSetting(snocp::kFillKey, snocp::BoolValue(mFill));
    SetSetting(snocp::kStrokeKey, snocp::BoolValue(mStroke));
}

void GOVSelectNumOfColorPlates::LoadSettings() {
    const int32_t* comparison = GetValueAs<int32_t>(GetSetting(snocp::kOperatorKey).Get());
    // The operator does not keep its member when GetValueAs gives null, as the three settings
    // below do: it becomes 0.
    mOperator = comparison ? *comparison : 0;
    if (const int32_t* reference = GetValueAs<int32_t>(GetSetting(snocp::kRefNumKey).Get()))
        mReference = *reference;
    if (const bool* fill = GetValueAs<bool>(GetSetting(snocp::kFillKey).Get()))
        mFill = *fill;
    if (const bool* stroke = GetValueAs<bool>(GetSetting(snocp::kStrokeKey).Get()))
        mStroke = *stroke;
}

void GOVSelectNumOfColorPlates::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kOperatorTag, mOperator);
    record.WriteLong(kRefNumTag, mReference);
    if (mFill && mStroke) {
        // Readers of the first version know neither flag and count both.
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    // With one paint left out the flags carry meaning, so the version list says 2, the version
    // from which ReadSettings looks for them.
    record.WriteBool(kFillTag, mFill);
    record.WriteBool(kStrokeTag, mStroke);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
}

bool GOVSelectNumOfColorPlates::ReadSettings(const GOTaggedRecord& record) {
    // A missing tag keeps the member.
    int32_t number = 0;
    if (record.ReadLong(kOperatorTag, number))
        mOperator = number;
    if (record.ReadLong(kRefNumTag, number))
        mReference = number;
    // Set before the version is looked at: a first-version record carries no flags and means both
    // paints, whatever this object held before. A flag tag absent from a newer record therefore
    // reads as true, while the two numbers above keep their members.
    mFill = true;
    mStroke = true;
    if (ReadVersions(record) > 1) {
        bool flag = true;
        if (record.ReadBool(kFillTag, flag))
            mFill = flag;
        if (record.ReadBool(kStrokeTag, flag))
            mStroke = flag;
    }
    PublishValues();
    return true;
}

int32_t GOVSelectNumOfColorPlates::CountPathPlates(GOPath& path, bool fill, bool stroke) {
    return CountPlates(snocp::PaintedNames(fill, path.IsFilled(), path.GetFillColor(), stroke,
                                           path.IsStroked(), path.GetStrokeColor()));
}

int32_t GOVSelectNumOfColorPlates::CountTextPlates(GOText& text, bool fill, bool stroke) {
    return CountPlates(snocp::PaintedNames(fill, text.IsTextFilled(), text.GetFillColor(), stroke,
                                           text.IsTextStroked(), text.GetStrokeColor()));
}

// Without a resource the result is 0, which by itself would satisfy a comparison such as less than
// 1. SelectShading therefore tests the resource on its own before it trusts the count.
int32_t GOVSelectNumOfColorPlates::CountShadingPlates(GOShading& shading) {
    GOShadingResource* resource = shading.GetShadingResource();
    if (!resource)
        return 0;
    GTable<GBuffer> names;
    CollectColorantNames(*resource, names, false, false, false);
    return CountPlates(names);
}

int32_t GOVSelectNumOfColorPlates::CountImagePlates(GOImageInterface& image) {
    GTable<GBuffer> names;
    CollectColorantNames(image, names, false);
    return CountPlates(names);
}

bool GOVSelectNumOfColorPlates::Decide(int32_t count) const {
    // The test for a negative count must stay: -1 would otherwise satisfy less than 2, and objects
    // painted in All alone would be selected. With the registered prototype, more than 2, a count
    // of 3 is selected and a count of 2 is not.
    return count >= 0 && GComparator<double>(mOperator).Compare(count, mReference);
}

// A path with no counted paint still reaches Decide, with 0 plates, and can be selected by a
// comparison that 0 satisfies.
bool GOVSelectNumOfColorPlates::SelectPath(GOPath* path) {
    return Decide(CountPathPlates(*path, mFill, mStroke));
}

bool GOVSelectNumOfColorPlates::SelectText(GOText* text) {
    return Decide(CountTextPlates(*text, mFill, mStroke));
}

bool GOVSelectNumOfColorPlates::SelectShading(GOShading* shading) {
    // A shading without its resource counts no plates and is never selected.
    return mFill && shading->GetShadingResource() && Decide(CountShadingPlates(*shading));
}

bool GOVSelectNumOfColorPlates::SelectImageInterface(GOImageInterface* image) {
    return mFill && Decide(CountImagePlates(*image));
}

void CreateSelectNumOfColorPlates(GOVisitorRegistration&) {
    Register(new GOVSelectNumOfColorPlates(GComparatorBase::kGreaterThan, 2, true, true));
}
