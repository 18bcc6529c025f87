/*
 * Reports texts and clipping texts by the name of their font. The name and the regular expression
 * flag are held here, and a GOVSelectByFontName built from the same two values does the matching.
 * That select is a snapshot, so after the values change AttachSelect has to run again, as
 * ReadSettings and LoadSettings do. The text callbacks then just add an instance.
 */
#include "visitors/fontsimages/GOVCheckByFontName.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "visitors/fontsimages/GOVSelectByFontName.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkbyfontname {

const int32_t kByNameContentKinds = 83;
const int32_t kByNameClippingObjectKind = 47;
const uint32_t kCheckByFontNameWorkflowFlags = 0x2000;
const int32_t kCheckByFontNameNameMessage = 492300;
const int32_t kCheckByFontNameDescriptionMessage = 492301;
const int32_t kNameFinding = 4308423;
const int32_t kPatternFinding = 4309595;
const GBuffer kCheckByNameFontNameKey("FontName");
const GBuffer kCheckByNameRegularExpressionKey("RegularExpression");

// The type wrapped here has to be the one LoadSettings asks GetValueAs for, GString for the name
// and bool for the flag; otherwise the setting would not be found and the old value would stay.
GSharedObject<GValueImp> CheckByNameTextValue(const GString& text) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GString>(text));
}

GSharedObject<GValueImp> CheckByNameFlagValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace checkbyfontname
} // namespace

GOVCheckByFontName::GOVCheckByFontName(const GString& fontName, bool regularExpression)
    : mFontName(fontName), mRegularExpression(regularExpression) {
    using namespace checkbyfontname;
    // Both members are already set by the initializer list, which AttachSelect and PublishDefaults
    // rely on.
    AttachSelect();
    SetID(kVisitorID);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kByNameContentKinds) |
                                  GOObjectKindSet(kByNameClippingObjectKind));
    PublishDefaults();
    SetFlags(kCheckByFontNameWorkflowFlags);
    SetSubID(0);
}

GOVCheckByFontName::GOVCheckByFontName(const GOVCheckByFontName& other) = default;

GOVCheckByFontName::~GOVCheckByFontName() = default;

GOVisitorBase* GOVCheckByFontName::Clone() const {
    return new GOVCheckByFontName(*this);
}

int32_t GOVCheckByFontName::GetVersion() const {
    return 2;
}

void GOVCheckByFontName::GetName(GString& out) const {
    LookupLocalizedString(checkbyfontname::kCheckByFontNameNameMessage, out);
}

// With no font name there is nothing to put into the description text, so the plain name of the
// check is used instead.
void GOVCheckByFontName::GetDescription(GString& out) const {
    if (mFontName.IsEmpty()) {
        GetName(out);
        return;
    }
    LookupLocalizedString(checkbyfontname::kCheckByFontNameDescriptionMessage, out);
    out.ReplaceArgs(mFontName);
}

void GOVCheckByFontName::AttachSelect() {
    SetSelectVisitor(new GOVSelectByFontName(mFontName, mRegularExpression));
}

void GOVCheckByFontName::WriteSettings(const GOTaggedRecord& record) const {
    GOVSelectByFontName::WriteNameSettings(record, mFontName, mRegularExpression);
}

// The version found in the record is handed on with it, so the reading of name settings is shared
// with the select's class. Afterwards the select is rebuilt and the values are published, which
// keeps the members, the select and the published settings in step.
bool GOVCheckByFontName::ReadSettings(const GOTaggedRecord& record) {
    GOVSelectByFontName::ReadNameSettings(ReadVersions(record), record, mFontName,
                                          mRegularExpression);
    AttachSelect();
    PublishValues();
    return true;
}

void GOVCheckByFontName::PublishDefaults() {
    using namespace checkbyfontname;
    DeclareSetting(kCheckByNameFontNameKey, CheckByNameTextValue(mFontName));
    DeclareSetting(kCheckByNameRegularExpressionKey, CheckByNameFlagValue(mRegularExpression));
}

void GOVCheckByFontName::PublishValues() {
    using namespace checkbyfontname;
    SetSetting(kCheckByNameFontNameKey, CheckByNameTextValue(mFontName));
    SetSetting(kCheckByNameRegularExpressionKey, CheckByNameFlagValue(mRegularExpression));
}

// A setting that is absent or of another type leaves its member unchanged. The select is rebuilt
// in either case.
void GOVCheckByFontName::LoadSettings() {
    using namespace checkbyfontname;
    if (const GString* name = GetValueAs<GString>(GetSetting(kCheckByNameFontNameKey).Get()))
        mFontName = *name;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kCheckByNameRegularExpressionKey).Get()))
        mRegularExpression = *flag;
    AttachSelect();
}

void GOVCheckByFontName::CheckText(GOText*) {
    AddOwnInstance();
}

void GOVCheckByFontName::CheckClipText(GOClipText*) {
    AddOwnInstance();
}

// Left empty so that a matching font adds no instance of its own; instances come from the texts
// that use it.
void GOVCheckByFontName::CheckFontResource(GOFontResource*) {}

void GOVCheckByFontName::ConfigurationCreated() {
    using namespace checkbyfontname;
    // The message depends on the flag, so the settings must be final before this runs. The
    // configured name or pattern is added once to the record, not per text.
    SetMessage(mRegularExpression ? kPatternFinding : kNameFinding);
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (own && IsRecordEnabled(own))
        AddReportStringValue(own, GName("UsedFontName"), mFontName);
}

void CreateCheckByFontName(GOVisitorRegistration&) {
    Register(new GOVCheckByFontName(GString(""), false));
}
