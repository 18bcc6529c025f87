/*
 * Reports pages on which two page boxes do not differ by the expected width and height. The two
 * box codes and the difference are kept here and handed to a select visitor, which finds the
 * pages; CheckPage then only logs. The same four values also exist as published settings and as
 * tagged record entries. Whoever changes the members must therefore call AttachSelect again, as
 * LoadSettings and ReadSettings do, or the select goes on with the old values.
 */
#include "visitors/colour/GOVCheckDiffPageBoxes.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/document/GOVPageBoxSelectValues.h"
#include "visitors/document/GOVSelectDiffPageBoxes.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkdiffpageboxes {

const int32_t kNameMessage = 410415;
const int32_t kRecordMessage = 4301049;
const uint32_t kWorkflowFlags = 32;
const int32_t kPageKind = 3;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
// Box code + base: "media" to "bleed" and "media box" to "bleed box".
const int32_t kFirstBoxTextBase = 4308106;
const int32_t kSecondBoxTextBase = 4308604;
const GBuffer kFirstBoxKey("PageBoxType1");
const GBuffer kSecondBoxKey("PageBoxType2");
const GBuffer kWidthKey("WidthDifference");
const GBuffer kHeightKey("HeightDifference");

} // namespace checkdiffpageboxes
} // namespace

// The members are initialised first because AttachSelect, IDFor and PublishDefaults all read them.
GOVCheckDiffPageBoxes::GOVCheckDiffPageBoxes(int32_t firstBox, int32_t secondBox,
                                             const GSizeBase<double>& difference)
    : mFirstBox(firstBox), mSecondBox(secondBox), mDifference(difference) {
    using namespace checkdiffpageboxes;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kPageKind));
    AttachSelect();
    SetID(IDFor(mFirstBox, mSecondBox));
    PublishDefaults();
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

GOVCheckDiffPageBoxes::GOVCheckDiffPageBoxes(const GOVCheckDiffPageBoxes& other) = default;

GOVCheckDiffPageBoxes::~GOVCheckDiffPageBoxes() = default;

// Order matters: only bleed as first and trim as second box give 1204. Trim against bleed, like
// other pairs, falls back to 1203.
int32_t GOVCheckDiffPageBoxes::IDFor(int32_t firstBox, int32_t secondBox) {
    return firstBox == GOPage::kBleedBox && secondBox == GOPage::kTrimBox ? kBleedTrimID
                                                                          : kCropArtID;
}

GOVSelectDiffPageBoxes* GOVCheckDiffPageBoxes::Select() const {
    return dynamic_cast<GOVSelectDiffPageBoxes*>(GetSelectVisitor());
}

// Builds a new select from the current members instead of updating the attached one.
void GOVCheckDiffPageBoxes::AttachSelect() {
    SetSelectVisitor(new GOVSelectDiffPageBoxes(mFirstBox, mSecondBox, mDifference));
}

GOVisitorBase* GOVCheckDiffPageBoxes::Clone() const {
    return new GOVCheckDiffPageBoxes(*this);
}

void GOVCheckDiffPageBoxes::GetName(GString& out) const {
    LookupLocalizedString(checkdiffpageboxes::kNameMessage, out);
}

void GOVCheckDiffPageBoxes::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckDiffPageBoxes::Publish(bool declare) {
    using namespace checkdiffpageboxes;
    // One list of keys serves both uses: declaring the settings with their starting values, and
    // overwriting settings that were declared before.
    auto put = [this, declare](const GBuffer& key, const GSharedObject<GValueImp>& value) {
        if (declare)
            DeclareSetting(key, value);
        else
            SetSetting(key, value);
    };
    put(kFirstBoxKey, pageboxselect::LongValue(mFirstBox));
    put(kSecondBoxKey, pageboxselect::LongValue(mSecondBox));
    put(kWidthKey, pageboxselect::DoubleValue(mDifference.mWidth));
    put(kHeightKey, pageboxselect::DoubleValue(mDifference.mHeight));
}

void GOVCheckDiffPageBoxes::PublishDefaults() {
    Publish(true);
}

void GOVCheckDiffPageBoxes::PublishValues() {
    Publish(false);
}

// Takes the settings back into the members. The id and the select come last, since both are
// derived from the loaded values.
void GOVCheckDiffPageBoxes::LoadSettings() {
    using namespace checkdiffpageboxes;
    pageboxselect::LoadLong(*this, kFirstBoxKey, mFirstBox);
    pageboxselect::LoadLong(*this, kSecondBoxKey, mSecondBox);
    pageboxselect::LoadDouble(*this, kWidthKey, mDifference.mWidth);
    pageboxselect::LoadDouble(*this, kHeightKey, mDifference.mHeight);
    SetID(IDFor(mFirstBox, mSecondBox));
    AttachSelect();
}

void GOVCheckDiffPageBoxes::WriteSettings(const GOTaggedRecord& record) const {
    // Entries are found by tag when read back, so the tag numbers must stay as they are for stored
    // records to remain readable.
    record.WriteDoublePair(kDifferenceTag, mDifference.mWidth, mDifference.mHeight);
    record.WriteLong(kFirstBoxTag, mFirstBox);
    record.WriteLong(kSecondBoxTag, mSecondBox);
}

bool GOVCheckDiffPageBoxes::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDoublePair(kDifferenceTag, mDifference.mWidth, mDifference.mHeight);
    record.ReadLong(kFirstBoxTag, mFirstBox);
    record.ReadLong(kSecondBoxTag, mSecondBox);
    AttachSelect();
    // Brings the settings in line with the values just read. Without it a later LoadSettings would
    // put the old values back into the members.
    PublishValues();
    return true;
}

void GOVCheckDiffPageBoxes::ConfigurationCreated() {
    using namespace checkdiffpageboxes;
    SetMessage(kRecordMessage);
    // The box names are the same for every finding, so they are logged once without an instance.
    // Each text id is base plus box code: code 2 gives 4308108 for the first box and 4308606 for
    // the second.
    static const GName kFirstKey("FirstCurrentBoxType");
    static const GName kSecondKey("SecondCurrentBoxType");
    LogOwnStringIDNoInstance(kFirstKey, kFirstBoxTextBase + mFirstBox);
    LogOwnStringIDNoInstance(kSecondKey, kSecondBoxTextBase + mSecondBox);
}

void GOVCheckDiffPageBoxes::CheckPage(GOPage*) {
    AddOwnInstance();
}

void CreateCheckDiffPageBoxes(GOVisitorRegistration&) {
    // Both registered checks start with an expected difference of zero in width and height.
    const GSizeBase<double> none(0, 0);
    Register(new GOVCheckDiffPageBoxes(GOPage::kCropBox, GOPage::kArtBox, none));
    Register(new GOVCheckDiffPageBoxes(GOPage::kBleedBox, GOPage::kTrimBox, none));
}
