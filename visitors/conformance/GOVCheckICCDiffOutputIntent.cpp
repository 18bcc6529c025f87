/*
 * Turns each object its select visitor lets through into a finding: the content callbacks examine
 * nothing themselves and go straight to Report. The three flags therefore take effect in the
 * select, which is built again when construction, LoadSettings or ReadSettings sets them. The same
 * flags are published as named settings and written to a tagged record in the lowest of three
 * layouts that can hold them. ConfigurationCreated picks the message from the flags as they stand
 * at that moment.
 */
#include "visitors/conformance/GOVCheckICCDiffOutputIntent.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectICCDiffOutputIntent.h"

namespace {
namespace checkiccdiffoutputintent {

const int32_t kClassVersion = 3;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kNameMessage = 433280;
const int32_t kDocumentIntentMessage = 4310365;
const int32_t kEffectiveIntentMessage = 4310366;

const GBuffer kFillKey("CheckFill");
const GBuffer kStrokeKey("CheckStroke");
const GBuffer kEffectiveKey("UseEffectiveOutputIntent");

GSharedObject<GValueImp> DiffCheckBool(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace checkiccdiffoutputintent
} // namespace

GOVCheckICCDiffOutputIntent::GOVCheckICCDiffOutputIntent(bool checkFill, bool checkStroke,
                                                         bool useEffectiveIntent)
    : mCheckFill(checkFill), mCheckStroke(checkStroke), mUseEffective(useEffectiveIntent) {
    using namespace checkiccdiffoutputintent;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    // Both calls read the three members, so they rely on the initialiser list having set them.
    // PublishDefaults is virtual, but during construction the version of this class runs.
    PublishDefaults();
    InstallSelectVisitor();
    SetSubID(0);
}

GOVCheckICCDiffOutputIntent::GOVCheckICCDiffOutputIntent(const GOVCheckICCDiffOutputIntent& other) =
    default;

GOVCheckICCDiffOutputIntent::~GOVCheckICCDiffOutputIntent() = default;

GOVisitorBase* GOVCheckICCDiffOutputIntent::Clone() const {
    return new GOVCheckICCDiffOutputIntent(*this);
}

int32_t GOVCheckICCDiffOutputIntent::GetVersion() const {
    return checkiccdiffoutputintent::kClassVersion;
}

void GOVCheckICCDiffOutputIntent::GetName(GString& out) const {
    LookupLocalizedString(checkiccdiffoutputintent::kNameMessage, out);
}

void GOVCheckICCDiffOutputIntent::GetDescription(GString& out) const {
    GetName(out);
}

// The select gets the flags through its constructor, so code that changes a member has to call
// this afterwards.
void GOVCheckICCDiffOutputIntent::InstallSelectVisitor() {
    SetSelectVisitor(new GOVSelectICCDiffOutputIntent(mCheckFill, mCheckStroke, mUseEffective));
}

void GOVCheckICCDiffOutputIntent::PublishDefaults() {
    using namespace checkiccdiffoutputintent;
    DeclareSetting(kFillKey, DiffCheckBool(mCheckFill));
    DeclareSetting(kStrokeKey, DiffCheckBool(mCheckStroke));
    DeclareSetting(kEffectiveKey, DiffCheckBool(mUseEffective));
}

void GOVCheckICCDiffOutputIntent::PublishValues() {
    using namespace checkiccdiffoutputintent;
    SetSetting(kFillKey, DiffCheckBool(mCheckFill));
    SetSetting(kStrokeKey, DiffCheckBool(mCheckStroke));
    SetSetting(kEffectiveKey, DiffCheckBool(mUseEffective));
}

void GOVCheckICCDiffOutputIntent::LoadSettings() {
    using namespace checkiccdiffoutputintent;
    // A setting that yields no bool leaves its member unchanged, so a partial set can be loaded
    // over the current flags.
    if (const bool* on = GetValueAs<bool>(GetSetting(kFillKey).Get()))
        mCheckFill = *on;
    if (const bool* on = GetValueAs<bool>(GetSetting(kStrokeKey).Get()))
        mCheckStroke = *on;
    if (const bool* on = GetValueAs<bool>(GetSetting(kEffectiveKey).Get()))
        mUseEffective = *on;
    // The select must judge by what was loaded, not by the settings it was made with.
    InstallSelectVisitor();
}

// Writes the lowest version whose layout can express the flags. With true, true, false it records
// nothing but version 1, since ReadSettings starts from those values. With false, true, false it
// is version 2 plus the fill and stroke flags; with the effective intent on it is version 3 and
// all three. Changing the defaults on one side alone would change what version 1 records mean.
void GOVCheckICCDiffOutputIntent::WriteSettings(const GOTaggedRecord& record) const {
    int32_t version = 1;
    if (mUseEffective)
        version = 3;
    else if (!(mCheckFill && mCheckStroke))
        version = 2;
    if (version >= 2) {
        record.WriteBool(kCheckFillTag, mCheckFill);
        record.WriteBool(kCheckStrokeTag, mCheckStroke);
    }
    if (version == 3)
        record.WriteBool(kEffectiveTag, mUseEffective);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVCheckICCDiffOutputIntent::ReadSettings(const GOTaggedRecord& record) {
    // These are the values a version 1 record stands for, and they also remain when the version is
    // not 1, 2 or 3. Setting them first keeps flags from before the call out of the result.
    mCheckFill = true;
    mCheckStroke = true;
    mUseEffective = false;
    const int32_t stored = ReadVersions(record);
    if (stored == 2 || stored == 3) {
        record.ReadBool(kCheckFillTag, mCheckFill);
        record.ReadBool(kCheckStrokeTag, mCheckStroke);
    }
    if (stored == 3)
        record.ReadBool(kEffectiveTag, mUseEffective);
    InstallSelectVisitor();
    // Brings the named settings in line with the members just read; otherwise a later LoadSettings
    // would bring the old values back.
    PublishValues();
    return true;
}

void GOVCheckICCDiffOutputIntent::ConfigurationCreated() {
    using namespace checkiccdiffoutputintent;
    SetMessage(mUseEffective ? kEffectiveIntentMessage : kDocumentIntentMessage);
}

void GOVCheckICCDiffOutputIntent::Report() {
    AddOwnInstance();
    SetViolated();
}

void GOVCheckICCDiffOutputIntent::CheckShading(GOShading*) {
    Report();
}

void GOVCheckICCDiffOutputIntent::CheckImageInterface(GOImageInterface*) {
    Report();
}

void GOVCheckICCDiffOutputIntent::CheckText(GOText*) {
    Report();
}

void GOVCheckICCDiffOutputIntent::CheckPath(GOPath*) {
    Report();
}

void GOVCheckICCDiffOutputIntent::CheckPage(GOPage*) {
    Report();
}

void GOVCheckICCDiffOutputIntent::CheckForm(GOForm*) {
    Report();
}

void CreateCheckICCDiffOutputIntent(GOVisitorRegistration&) {
    Register(new GOVCheckICCDiffOutputIntent(true, true, false));
}
