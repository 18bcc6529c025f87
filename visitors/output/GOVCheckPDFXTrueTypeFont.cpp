/*
 * Keeps the PDF/X version code in the attached select visitor rather than in a field of the check,
 * so reading the code means asking that visitor and changing it means attaching a new one.
 * Settings arrive from a tagged record or from the "PDFXVersion" setting, and both routes end in
 * AttachSelect. The text callback makes no font test of its own: it logs the text it is handed and
 * marks the check violated. The report record gets the name of the version when its configuration
 * is created.
 */
#include "visitors/output/GOVCheckPDFXTrueTypeFont.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVFontNameFinding.h"
#include "visitors/output/GOVSelectPDFXTrueTypeFont.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {
namespace checkpdfxtruetypefont {

const int32_t kAllContentKinds = 83;
const int32_t kGOVCheckPDFXTrueTypeFontClippingObjectKind = 47;
const uint32_t kGOVCheckPDFXTrueTypeFontWorkflowFlags = 0x2000;
const int32_t kGOVCheckPDFXTrueTypeFontNameMessage = 494345;
const int32_t kGOVCheckPDFXTrueTypeFontDescriptionMessage = 494346;
const int32_t kFindingMessage = 4310146;
const GBuffer kVersionKey("PDFXVersion");

GSharedObject<GValueImp> TrueTypeCheckVersionValue(int32_t code) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(code));
}

} // namespace checkpdfxtruetypefont
} // namespace

GOVCheckPDFXTrueTypeFont::GOVCheckPDFXTrueTypeFont(int32_t versionCode) {
    using namespace checkpdfxtruetypefont;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAllContentKinds) |
                                  GOObjectKindSet(kGOVCheckPDFXTrueTypeFontClippingObjectKind));
    SetID(kVisitorID);
    AttachSelect(versionCode);
    DeclareSetting(kVersionKey, TrueTypeCheckVersionValue(versionCode));
    SetFlags(kGOVCheckPDFXTrueTypeFontWorkflowFlags);
    SetSubID(0);
}

GOVCheckPDFXTrueTypeFont::GOVCheckPDFXTrueTypeFont(const GOVCheckPDFXTrueTypeFont& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other) {
    // Gives the copy a select visitor of its own, built from the other's code, or from 0 if the
    // other has none.
    AttachSelect(other.GetVersionCode());
}

GOVCheckPDFXTrueTypeFont::~GOVCheckPDFXTrueTypeFont() = default;

GOVisitorBase* GOVCheckPDFXTrueTypeFont::Clone() const {
    return new GOVCheckPDFXTrueTypeFont(*this);
}

int32_t GOVCheckPDFXTrueTypeFont::GetVersion() const {
    return 2;
}

void GOVCheckPDFXTrueTypeFont::GetName(GString& out) const {
    LookupLocalizedString(checkpdfxtruetypefont::kGOVCheckPDFXTrueTypeFontNameMessage, out);
}

void GOVCheckPDFXTrueTypeFont::GetDescription(GString& out) const {
    LookupLocalizedString(checkpdfxtruetypefont::kGOVCheckPDFXTrueTypeFontDescriptionMessage, out);
    // The localized text is a template, so the version name can go in once the lookup has filled
    // the string.
    out.ReplaceArgs(GOPDFXSupport::VersionName(GetVersionCode()));
}

GOVSelectPDFXTrueTypeFont* GOVCheckPDFXTrueTypeFont::Select() const {
    // A select visitor of another type gives null here, just as a missing one does; GetVersionCode
    // turns both into 0.
    return dynamic_cast<GOVSelectPDFXTrueTypeFont*>(GetSelectVisitor());
}

int32_t GOVCheckPDFXTrueTypeFont::GetVersionCode() const {
    const GOVSelectPDFXTrueTypeFont* select = Select();
    return select ? select->GetVersionCode() : 0;
}

void GOVCheckPDFXTrueTypeFont::AttachSelect(int32_t versionCode) {
    SetSelectVisitor(new GOVSelectPDFXTrueTypeFont(versionCode));
}

void GOVCheckPDFXTrueTypeFont::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t code = GetVersionCode();
    // PDF/X-4 is the default and goes out as format 1 without a code; another code is written
    // under kVersionTag as format 2. ReadSettings relies on this pairing, so the two must change
    // together.
    if (code != GOPDFXSupport::kPDFX4)
        record.WriteLong(kVersionTag, code);
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{code == GOPDFXSupport::kPDFX4 ? 1 : 2});
}

bool GOVCheckPDFXTrueTypeFont::ReadSettings(const GOTaggedRecord& record) {
    // Set beforehand because a record of a format other than 2 is taken as PDF/X-4 and its code
    // tag is not looked at.
    int32_t code = GOPDFXSupport::kPDFX4;
    if (ReadVersions(record) == 2)
        record.ReadLong(kVersionTag, code);
    AttachSelect(code);
    // Has to follow AttachSelect: the published value is read back from the select visitor, which
    // would otherwise still give the old code.
    PublishValues();
    return true;
}

void GOVCheckPDFXTrueTypeFont::PublishDefaults() {
    DeclareSetting(checkpdfxtruetypefont::kVersionKey,
                   checkpdfxtruetypefont::TrueTypeCheckVersionValue(GetVersionCode()));
}

void GOVCheckPDFXTrueTypeFont::PublishValues() {
    SetSetting(checkpdfxtruetypefont::kVersionKey,
               checkpdfxtruetypefont::TrueTypeCheckVersionValue(GetVersionCode()));
}

void GOVCheckPDFXTrueTypeFont::LoadSettings() {
    const int32_t* value =
        GetValueAs<int32_t>(GetSetting(checkpdfxtruetypefont::kVersionKey).Get());
    // Without a usable value the code becomes 0; the previous one is not kept.
    AttachSelect(value ? *value : 0);
}

void GOVCheckPDFXTrueTypeFont::CheckTextBase(GOTextBase* textBase) {
    GOVFontNameFinding::Log(*this, textBase);
    SetViolated();
}

void GOVCheckPDFXTrueTypeFont::ConfigurationCreated() {
    SetMessage(checkpdfxtruetypefont::kFindingMessage);
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (own && IsRecordEnabled(own))
        AddReportStringValue(own, GName("PDFXVersion"),
                             GOPDFXSupport::VersionName(GetVersionCode()));
}

void CreateCheckPDFXTrueTypeFont(GOVisitorRegistration&) {
    Register(new GOVCheckPDFXTrueTypeFont(GOPDFXSupport::kPDFX4));
}
