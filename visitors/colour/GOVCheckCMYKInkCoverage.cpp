/*
 * Reports objects picked by an ink-coverage select and sorts the findings into two record
 * configurations, one for images and one for the other objects. Settings calls are forwarded to
 * the select, which holds the reference coverage and the comparison. The visitor's ID follows from
 * that comparison, so it is worked out again after settings are loaded or read.
 * ConfigurationCreated has to run before the Check callbacks can report, because it creates the
 * records to which they add instances.
 */
#include "visitors/colour/GOVCheckCMYKInkCoverage.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOImageInterface.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "visitors/colour/GOVSelectCMYKInkCoverage.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkcmykinkcoverage {

const int32_t kNameMessage = 400198;
const int32_t kMaximumDescription = 400192;
const int32_t kMinimumDescription = 400193;
const int32_t kTotalDescription = 400194;
const int32_t kObjectsMessage = 4301086;
const int32_t kImagesMessage = 4309571;
const int32_t kCheckCategory = 3;
const uint32_t kWorkflowFlags = 4096;
const int32_t kSoftMaskContentKind = 10;

} // namespace checkcmykinkcoverage
} // namespace

GOVCheckCMYKInkCoverage::GOVCheckCMYKInkCoverage(int32_t referenceCoverage, int32_t compareOperator,
                                                 bool selectWholeImage, double windowSide)
    : mSelectWholeImage(selectWholeImage ? 1 : 0), mWindowSide(windowSide) {
    using namespace checkcmykinkcoverage;
    // The select must be in place before PublishDefaults below, which forwards to it. The one
    // window side is passed for both of the select's side arguments.
    SetSelectVisitor(new GOVSelectCMYKInkCoverage(referenceCoverage, compareOperator,
                                                  selectWholeImage, windowSide, windowSide));
    SetID(IDForCode(compareOperator));
    GOObjectKindSet kinds(GOObjectKindSet::kAllContents);
    // Soft mask contents are taken out of the kinds that this check visits.
    kinds.Remove(GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(kinds);
    PublishDefaults();
    SetFlags(kWorkflowFlags);
}

// The two record pointers are not copied: they start as null in the new visitor, which gets its
// own in ConfigurationCreated.
GOVCheckCMYKInkCoverage::GOVCheckCMYKInkCoverage(const GOVCheckCMYKInkCoverage& other)
    : GOVDefaultCheck(other), mSelectWholeImage(other.mSelectWholeImage),
      mWindowSide(other.mWindowSide) {}

GOVCheckCMYKInkCoverage::~GOVCheckCMYKInkCoverage() = default;

// The cast gives null for a select of another class. Callers use the result unchecked, so the
// select set in the constructor must stay a GOVSelectCMYKInkCoverage.
GOVSelectCMYKInkCoverage* GOVCheckCMYKInkCoverage::Select() const {
    return dynamic_cast<GOVSelectCMYKInkCoverage*>(GetSelectVisitor());
}

// Only the strict comparisons have an ID of their own; kLessOrEqual, kGreaterOrEqual and the
// remaining codes get kTotalID.
int32_t GOVCheckCMYKInkCoverage::IDForCode(int32_t compareOperator) {
    switch (compareOperator) {
    case GOVSelectCMYKInkCoverage::kLess:
        return kMinimumID;
    case GOVSelectCMYKInkCoverage::kGreater:
        return kMaximumID;
    default:
        return kTotalID;
    }
}

GOVisitorBase* GOVCheckCMYKInkCoverage::Clone() const {
    return new GOVCheckCMYKInkCoverage(*this);
}

int32_t GOVCheckCMYKInkCoverage::GetVersion() const {
    return Select()->GetVersion();
}

void GOVCheckCMYKInkCoverage::GetName(GString& out) const {
    LookupLocalizedString(checkcmykinkcoverage::kNameMessage, out);
}

void GOVCheckCMYKInkCoverage::GetDescription(GString& out) const {
    using namespace checkcmykinkcoverage;
    // The wording depends on the direction alone, so a strict comparison and its or-equal form
    // share a text.
    switch (Select()->GetCompareOperator()) {
    case GOVSelectCMYKInkCoverage::kLess:
    case GOVSelectCMYKInkCoverage::kLessOrEqual:
        LookupLocalizedString(kMinimumDescription, out);
        break;
    case GOVSelectCMYKInkCoverage::kGreater:
    case GOVSelectCMYKInkCoverage::kGreaterOrEqual:
        LookupLocalizedString(kMaximumDescription, out);
        break;
    default:
        LookupLocalizedString(kTotalDescription, out);
        break;
    }
}

void GOVCheckCMYKInkCoverage::WriteSettings(const GOTaggedRecord& record) const {
    Select()->WriteSettings(record);
}

bool GOVCheckCMYKInkCoverage::ReadSettings(const GOTaggedRecord& record) {
    const bool read = Select()->ReadSettings(record);
    // The record may have brought another comparison: a change from kGreater to kLess moves the ID
    // from 1153 to 1152. This is done even when reading returns false.
    SetID(IDForCode(Select()->GetCompareOperator()));
    return read;
}

GSharedObject<GValueImp> GOVCheckCMYKInkCoverage::GetSetting(const GBuffer& key) const {
    return GetSelectVisitor()->GetSetting(key);
}

GSharedObject<GValueImp>
GOVCheckCMYKInkCoverage::SetSetting(const GBuffer& key, const GSharedObject<GValueImp>& value) {
    return GetSelectVisitor()->SetSetting(key, value);
}

bool GOVCheckCMYKInkCoverage::HasSetting(const GBuffer& key) const {
    return GetSelectVisitor()->HasSetting(key);
}

void GOVCheckCMYKInkCoverage::PublishDefaults() {
    GetSelectVisitor()->PublishDefaults();
}

void GOVCheckCMYKInkCoverage::PublishValues() {
    GetSelectVisitor()->PublishValues();
}

void GOVCheckCMYKInkCoverage::LoadSettings() {
    GetSelectVisitor()->LoadSettings();
    // Must follow the select's LoadSettings, since the ID depends on the comparison just loaded.
    SetID(IDForCode(Select()->GetCompareOperator()));
}

void GOVCheckCMYKInkCoverage::SetComparisonConstants(GrRecordConfiguration* record) {
    // Nothing is set for a record that was not created or is switched off.
    if (!record || !IsRecordEnabled(record))
        return;
    const GOVSelectCMYKInkCoverage* select = Select();
    const GName comparator("Comparator");
    const GName reference("ReferenceInkCoverage");
    // Each constant is tested separately, because a record may have one key enabled and the other
    // not. The comparison is translated to the report's own code first.
    if (IsKeyEnabled(record, comparator))
        SetRecordConstant(record, comparator,
                          new GrValueComparator(GOVSelectCMYKInkCoverage::ReportComparatorCode(
                              select->GetCompareOperator())));
    if (IsKeyEnabled(record, reference))
        SetRecordConstant(record, reference, new GrValueNumber(select->GetReferenceCoverage()));
}

void GOVCheckCMYKInkCoverage::ConfigurationCreated() {
    using namespace checkcmykinkcoverage;
    // Both records share severity and category but differ in message, and either may be null,
    // hence the separate tests.
    mObjects = CreateRecordConfiguration(GetSeverity(), kCheckCategory);
    mImages = CreateRecordConfiguration(GetSeverity(), kCheckCategory);
    if (mObjects) {
        SetRecordMessage(mObjects, kObjectsMessage);
        SetComparisonConstants(mObjects);
    }
    if (mImages) {
        SetRecordMessage(mImages, kImagesMessage);
        SetComparisonConstants(mImages);
        // The window side is logged for the image record only.
        if (IsRecordEnabled(mImages))
            LogNumberWithUnit(mImages, GName("SurfaceSide"), mWindowSide);
    }
}

void GOVCheckCMYKInkCoverage::CheckImageInterface(GOImageInterface* image) {
    if (!image)
        return;
    // A stencil mask has no colours of its own and is painted with the current colour, so it
    // counts with text and paths.
    GrRecordConfiguration* record = image->IsImageMask() ? mObjects : mImages;
    if (record && IsRecordEnabled(record))
        AddInstance(record);
}

// The text itself is not examined, as the select has already made the decision.
void GOVCheckCMYKInkCoverage::CheckText(GOText*) {
    if (mObjects && IsRecordEnabled(mObjects))
        AddInstance(mObjects);
}

void GOVCheckCMYKInkCoverage::CheckPath(GOPath*) {
    if (mObjects && IsRecordEnabled(mObjects))
        AddInstance(mObjects);
}

void CreateCheckCMYKInkCoverage(GOVisitorRegistration&) {
    // The constructor derives the IDs from the comparisons: above 300 is the maximum check (1153),
    // below 10 the minimum (1152), and kNotEqual with 100 the exact one (4721).
    Register(new GOVCheckCMYKInkCoverage(300, GOVSelectCMYKInkCoverage::kGreater, false, 0));
    Register(new GOVCheckCMYKInkCoverage(10, GOVSelectCMYKInkCoverage::kLess, false, 0));
    Register(new GOVCheckCMYKInkCoverage(100, GOVSelectCMYKInkCoverage::kNotEqual, false, 0));
}
