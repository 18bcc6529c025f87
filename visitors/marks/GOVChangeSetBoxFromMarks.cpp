/*
 * Sets a page's TrimBox and BleedBox to the rectangles its crop marks describe. ChangePage has the
 * support object detect the marks, compares the one or two boxes found with the page's own, writes
 * those that differ beyond a tolerance, and picks the finding from what was written. The two
 * switches and the support's settings travel between members, published settings and tagged
 * records through GOCropMarksSettings. ConfigurationCreated must run before ChangePage for
 * findings to be added, since the three record configurations are null until then.
 */
#include "visitors/marks/GOVChangeSetBoxFromMarks.h"

#include "core/geometry/GNumericFunctions.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kSetBoxName = 494550;
const int32_t kSetBoxBoth = 494555;
const int32_t kSetBoxBleed = 494556;
const int32_t kSetBoxInvalid = 494551;
const int32_t kTrimSetMessage = 4310290;
const int32_t kBleedSetMessage = 4310291;
const int32_t kBothSetMessage = 4310292;
const uint32_t kSetBoxFlags = 32;
const int32_t kSetBoxPageKind = 3;
const int32_t kSetBoxPageContentKind = 6;
const int32_t kSetBoxSoftMaskContentKind = 10;
const double kSetBoxTolerance = 0.02;

// Built on first use and shared by all instances, so the two setting names are given in one place
// and Put, Load and validation agree on them.
const GOCropMarksSettings& SetBoxSettings() {
    static const GOCropMarksSettings settings("SetTrimBox", "SetBleedBox");
    return settings;
}

// Compares corner by corner within the tolerance, so rounding in the marks doesn't count as a
// change: a corner at 10.01 matches one at 10.00, a corner at 10.05 does not.
bool SetBoxSameBox(const GRectBase<double>& a, const GRectBase<double>& b) {
    return IsNearlyEqualQuad(a.mX0, a.mY0, a.mX1, a.mY1, b.mX0, b.mY0, b.mX1, b.mY1,
                             kSetBoxTolerance, false);
}

} // namespace

GOVChangeSetBoxFromMarks::GOVChangeSetBoxFromMarks()
    : mTrim(true), mBleed(true), mTrimConfiguration(nullptr), mBleedConfiguration(nullptr),
      mBothConfiguration(nullptr) {
    // ChangePage hands the whole page to Detect, so the traversal needs pages and not their
    // contents. The page kind is added last, which keeps it in the set whatever the removal took
    // out.
    mStrategy.RemoveKinds(GOObjectKindSet(kSetBoxPageContentKind) |
                          GOObjectKindSet(kSetBoxSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kSetBoxPageKind));
    SetID(kVisitorID);
    // Publishes the member values as defaults, so it relies on the initializer list having set
    // both switches to true.
    PublishDefaults();
    SetFlags(kSetBoxFlags);
}

// The configurations are not shared with the source: AddFinding adds nothing on the copy until
// ConfigurationCreated has run for it.
GOVChangeSetBoxFromMarks::GOVChangeSetBoxFromMarks(const GOVChangeSetBoxFromMarks& other)
    : GOVDefaultChange(other), mTrim(other.mTrim), mBleed(other.mBleed), mSupport(other.mSupport),
      mPaths(other.mPaths), mTrimConfiguration(nullptr), mBleedConfiguration(nullptr),
      mBothConfiguration(nullptr) {}

GOVChangeSetBoxFromMarks::~GOVChangeSetBoxFromMarks() = default;

GOVisitorBase* GOVChangeSetBoxFromMarks::Clone() const {
    return new GOVChangeSetBoxFromMarks(*this);
}

int32_t GOVChangeSetBoxFromMarks::GetVersion() const {
    return 3;
}

void GOVChangeSetBoxFromMarks::GetName(GString& out) const {
    LookupLocalizedString(kSetBoxName, out);
}

void GOVChangeSetBoxFromMarks::GetDescription(GString& out) const {
    // With both switches on the combined text is used, with bleed alone the bleed text; trim
    // alone, or neither, falls back to the string that also serves as the name.
    const int32_t id = mTrim && mBleed ? kSetBoxBoth : mBleed ? kSetBoxBleed : kSetBoxName;
    LookupLocalizedString(id, out);
}

// Leaves the reason untouched on success; on failure one general message is given, whichever
// setting was at fault.
bool GOVChangeSetBoxFromMarks::Validate(GString& why) const {
    if (SetBoxSettings().ValidateWithBindings(*this, mTrim, mBleed, mSupport))
        return true;
    LookupLocalizedString(kSetBoxInvalid, why);
    return false;
}

void GOVChangeSetBoxFromMarks::WriteSettings(const GOTaggedRecord& record) const {
    GOCropMarksSettings::Write(record, GetID(), mTrim, mBleed, mSupport);
}

bool GOVChangeSetBoxFromMarks::ReadSettings(const GOTaggedRecord& record) {
    GOCropMarksSettings::Read(*this, record, mTrim, mBleed, mSupport);
    // Read fills the members, so they must be published afterwards or the published settings would
    // still show the values from before the record was read.
    PublishValues();
    return true;
}

void GOVChangeSetBoxFromMarks::PublishDefaults() {
    SetBoxSettings().Put(*this, false, mTrim, mBleed, mSupport);
}

void GOVChangeSetBoxFromMarks::PublishValues() {
    SetBoxSettings().Put(*this, true, mTrim, mBleed, mSupport);
}

void GOVChangeSetBoxFromMarks::LoadSettings() {
    SetBoxSettings().Load(*this, mTrim, mBleed, mSupport);
}

void GOVChangeSetBoxFromMarks::ConfigurationCreated() {
    const struct {
        GrRecordConfiguration*& configuration;
        int32_t message;
    } configurations[] = {{mTrimConfiguration, kTrimSetMessage},
                          {mBleedConfiguration, kBleedSetMessage},
                          {mBothConfiguration, kBothSetMessage}};
    // The table holds references to the pointer members, so assigning through an entry sets the
    // member itself.
    for (const auto& c : configurations) {
        c.configuration = CreateDefaultRecordConfiguration(GetSeverity());
        if (c.configuration)
            SetRecordMessage(c.configuration, c.message);
    }
}

// Takes what was written, not what is switched on. The last branch also catches false with false,
// so callers must make sure that at least one is true.
void GOVChangeSetBoxFromMarks::AddFinding(bool trim, bool bleed) {
    GrRecordConfiguration* configuration = trim && bleed ? mBothConfiguration
                                           : trim        ? mTrimConfiguration
                                                         : mBleedConfiguration;
    if (configuration)
        AddInstance(configuration);
}

int32_t GOVChangeSetBoxFromMarks::ChangePage(GOPage* page) {
    if (page == nullptr)
        return 0;
    try {
        GOCropMarkBox inner, outer;
        const int32_t found = mSupport.Detect(*page, mPaths, inner, outer);
        // One box was found. It is only ever used for the TrimBox, so with the trim switch off the
        // page is left alone even if bleed is on.
        if (found == 1 && mTrim) {
            const GRectBase<double> rect = inner.GetRect();
            // A single box that already matches either page box counts as correct. With marks at
            // 0, 0, 210, 310 and a BleedBox of the same size, a smaller TrimBox stays as it is.
            if (SetBoxSameBox(rect, page->GetBox(GOPage::kBleedBox, false, 0)) ||
                SetBoxSameBox(rect, page->GetBox(GOPage::kTrimBox, false, 0)))
                return 0;
            page->SetBox(GOPage::kTrimBox, rect, true);
            AddFinding(true, false);
            return 3;
        }
        // Two boxes were found: the inner one is the trim, the outer one the bleed. Each is judged
        // alone, so if the TrimBox fits and the BleedBox is 5 units off, only the BleedBox is
        // written and the bleed finding is added.
        if (found == 2) {
            bool trimWritten = false;
            bool bleedWritten = false;
            const GRectBase<double> trim = inner.GetRect();
            if (mTrim && !SetBoxSameBox(trim, page->GetBox(GOPage::kTrimBox, false, 0))) {
                page->SetBox(GOPage::kTrimBox, trim, true);
                trimWritten = true;
            }
            const GRectBase<double> bleed = outer.GetRect();
            if (mBleed && !SetBoxSameBox(bleed, page->GetBox(GOPage::kBleedBox, false, 0))) {
                page->SetBox(GOPage::kBleedBox, bleed, true);
                bleedWritten = true;
            }
            if (trimWritten || bleedWritten) {
                AddFinding(trimWritten, bleedWritten);
                return 3;
            }
        }
    } catch (const GException&) {
        GetExceptionHandler().HandleException();
    }
    // Pages without usable marks, with boxes already in place or with the matching switch off end
    // here, with no finding.
    return 0;
}

void CreateChangeSetBoxFromMarks(GOVisitorRegistration&) {
    Register(new GOVChangeSetBoxFromMarks());
}
