/*
 * Reports pages whose boxes disagree with the crop marks found on them, without changing the page.
 * CheckPage has the support object detect one or two mark boxes, compares them with the TrimBox
 * and BleedBox and passes the mismatches to AddFinding, which chooses one of three record
 * configurations. These are null until ConfigurationCreated has run. The switches and support
 * settings are published, loaded and stored through GOCropMarksSettings.
 */
#include "visitors/marks/GOVCheckCropMarks.h"

#include "core/geometry/GNumericFunctions.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kCheckCropName = 494560;
const int32_t kCheckCropTrim = 494561;
const int32_t kCheckCropBoth = 494564;
const int32_t kCheckCropBleed = 494565;
const int32_t kCheckCropInvalid = 494562;
const int32_t kTrimOffMessage = 4310293;
const int32_t kBleedOffMessage = 4310294;
const int32_t kBothOffMessage = 4310295;
const uint32_t kCheckCropFlags = 126976;
const int32_t kCheckCropPageKind = 3;
const int32_t kCheckCropPageContentKind = 6;
const int32_t kCheckCropSoftMaskContentKind = 10;
// Equal to the tolerance in GOVChangeSetBoxFromMarks. If the two drifted apart, this check could
// report a page that the change regards as already correct.
const double kCheckBoxTolerance = 0.02;

// A function-local static, so it is constructed at the first call, which comes from the
// constructor through PublishDefaults.
const GOCropMarksSettings& CheckCropSettings() {
    static const GOCropMarksSettings settings("CheckTrimMarks", "CheckBleedMarks");
    return settings;
}

bool CheckSameBox(const GRectBase<double>& a, const GRectBase<double>& b) {
    return IsNearlyEqualQuad(a.mX0, a.mY0, a.mX1, a.mY1, b.mX0, b.mY0, b.mX1, b.mY1,
                             kCheckBoxTolerance, false);
}

} // namespace

GOVCheckCropMarks::GOVCheckCropMarks()
    : mTrim(true), mBleed(true), mTrimConfiguration(nullptr), mBleedConfiguration(nullptr),
      mBothConfiguration(nullptr) {
    // Detection starts from the page passed to CheckPage, so page and soft mask contents are
    // dropped from the default strategy and pages are added.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kCheckCropPageContentKind) |
                                     GOObjectKindSet(kCheckCropSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kCheckCropPageKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kCheckCropFlags);
}

// Switches, support and paths are copied, but the configuration pointers start as null and are
// filled by ConfigurationCreated on the copy.
GOVCheckCropMarks::GOVCheckCropMarks(const GOVCheckCropMarks& other)
    : GOVDefaultCheck(other), mTrim(other.mTrim), mBleed(other.mBleed), mSupport(other.mSupport),
      mPaths(other.mPaths), mTrimConfiguration(nullptr), mBleedConfiguration(nullptr),
      mBothConfiguration(nullptr) {}

GOVCheckCropMarks::~GOVCheckCropMarks() = default;

GOVisitorBase* GOVCheckCropMarks::Clone() const {
    return new GOVCheckCropMarks(*this);
}

int32_t GOVCheckCropMarks::GetVersion() const {
    return 3;
}

void GOVCheckCropMarks::GetName(GString& out) const {
    LookupLocalizedString(kCheckCropName, out);
}

void GOVCheckCropMarks::GetDescription(GString& out) const {
    // The trim text is the fallback, so it is also shown when both switches are off.
    const int32_t id = mTrim && mBleed ? kCheckCropBoth : mBleed ? kCheckCropBleed : kCheckCropTrim;
    LookupLocalizedString(id, out);
}

bool GOVCheckCropMarks::Validate(GString& why) const {
    if (CheckCropSettings().ValidateWithBindings(*this, mTrim, mBleed, mSupport))
        return true;
    LookupLocalizedString(kCheckCropInvalid, why);
    return false;
}

void GOVCheckCropMarks::WriteSettings(const GOTaggedRecord& record) const {
    GOCropMarksSettings::Write(record, GetID(), mTrim, mBleed, mSupport);
}

bool GOVCheckCropMarks::ReadSettings(const GOTaggedRecord& record) {
    // Reading changes the members only through the arguments passed here; PublishValues then
    // brings the published settings in line with them.
    GOCropMarksSettings::Read(*this, record, mTrim, mBleed, mSupport);
    PublishValues();
    return true;
}

void GOVCheckCropMarks::PublishDefaults() {
    CheckCropSettings().Put(*this, false, mTrim, mBleed, mSupport);
}

// Differs from PublishDefaults in the flag alone: true puts the current values, false the
// defaults. LoadSettings goes the other way, from the published settings to the members.
void GOVCheckCropMarks::PublishValues() {
    CheckCropSettings().Put(*this, true, mTrim, mBleed, mSupport);
}

void GOVCheckCropMarks::LoadSettings() {
    CheckCropSettings().Load(*this, mTrim, mBleed, mSupport);
}

void GOVCheckCropMarks::ConfigurationCreated() {
    const struct {
        GrRecordConfiguration*& configuration;
        int32_t message;
    } configurations[] = {{mTrimConfiguration, kTrimOffMessage},
                          {mBleedConfiguration, kBleedOffMessage},
                          {mBothConfiguration, kBothOffMessage}};
    for (const auto& c : configurations) {
        // Each configuration takes the severity in force at this moment. One that comes back null
        // gets no message, and AddFinding later skips it.
        c.configuration = CreateDefaultRecordConfiguration(GetSeverity());
        if (c.configuration)
            SetRecordMessage(c.configuration, c.message);
    }
}

// A page gets one finding at most: when both boxes fail, the combined configuration replaces the
// two single ones. Callers must not pass false twice, as that would select the bleed
// configuration.
void GOVCheckCropMarks::AddFinding(bool trim, bool bleed) {
    GrRecordConfiguration* configuration = trim && bleed ? mBothConfiguration
                                           : trim        ? mTrimConfiguration
                                                         : mBleedConfiguration;
    if (configuration)
        AddInstance(configuration);
}

void GOVCheckCropMarks::CheckPage(GOPage* page) {
    if (page == nullptr)
        return;
    try {
        GOCropMarkBox inner, outer;
        const int32_t found = mSupport.Detect(*page, mPaths, inner, outer);
        // A single mark box is a trim matter, so it is ignored when the trim switch is off,
        // whatever the bleed switch says.
        if (found == 1 && mTrim) {
            const GRectBase<double> rect = inner.GetRect();
            // Fails only if the box matches neither page box. Marks at 0, 0, 210, 310 pass with a
            // BleedBox of that size even if the TrimBox is smaller.
            if (!CheckSameBox(rect, page->GetBox(GOPage::kBleedBox, false, 0)) &&
                !CheckSameBox(rect, page->GetBox(GOPage::kTrimBox, false, 0)))
                AddFinding(true, false);
        } else if (found == 2) {
            // The switch is tested first, so a box whose switch is off can't fail. With trim off
            // and both boxes wrong, the result is false and true, which gives the bleed finding.
            const bool trimFails =
                mTrim && !CheckSameBox(inner.GetRect(), page->GetBox(GOPage::kTrimBox, false, 0));
            const bool bleedFails =
                mBleed && !CheckSameBox(outer.GetRect(), page->GetBox(GOPage::kBleedBox, false, 0));
            if (trimFails || bleedFails)
                AddFinding(trimFails, bleedFails);
        }
    } catch (const GException&) {
        // Only GException is handled here; exceptions of other types leave CheckPage.
        GetExceptionHandler().HandleException();
    }
}

void CreateCheckCropMarks(GOVisitorRegistration&) {
    Register(new GOVCheckCropMarks());
}
