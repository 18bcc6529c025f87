/*
 * Turns a PDF/X version into a set of optional-content checks and leaves the judging to
 * GOVCheckOptionalContent. The version code comes from the constructor, a record or the settings,
 * and ExpandInto uses it when the run list is built, so it must be settled by then. Only the four
 * codes of IsAcceptedCode are taken from a record or a setting; the constructor takes its argument
 * untested.
 */
#include "visitors/output/GOVCheckPDFXOC.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVCheckOptionalContent.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {
namespace checkpdfxoc {

const uint32_t kGOVCheckPDFXOCWorkflowFlags = 0x10000000;
const int32_t kGOVCheckPDFXOCNameMessage = 433231;
const int32_t kGOVCheckPDFXOCDescriptionMessage = 433232;
const int32_t kBadSettings = 2450;
const int32_t kGOVCheckPDFXOCPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const GBuffer kVersionKey("PDFXVersion");

GSharedObject<GValueImp> OCCheckVersionValue(int32_t code) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(code));
}

} // namespace checkpdfxoc
} // namespace

GOVCheckPDFXOC::GOVCheckPDFXOC(int32_t versionCode) : mVersionCode(versionCode) {
    using namespace checkpdfxoc;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kGOVCheckPDFXOCPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    SetID(kVisitorID);
    DeclareSetting(kVersionKey, OCCheckVersionValue(mVersionCode));
    SetFlags(kGOVCheckPDFXOCWorkflowFlags);
    SetSubID(0);
}

GOVCheckPDFXOC::GOVCheckPDFXOC(const GOVCheckPDFXOC& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other),
      mVersionCode(other.mVersionCode) {}

GOVCheckPDFXOC::~GOVCheckPDFXOC() = default;

GOVisitorBase* GOVCheckPDFXOC::Clone() const {
    return new GOVCheckPDFXOC(*this);
}

int32_t GOVCheckPDFXOC::GetVersion() const {
    return 2;
}

void GOVCheckPDFXOC::GetName(GString& out) const {
    LookupLocalizedString(checkpdfxoc::kGOVCheckPDFXOCNameMessage, out);
}

void GOVCheckPDFXOC::GetDescription(GString& out) const {
    LookupLocalizedString(checkpdfxoc::kGOVCheckPDFXOCDescriptionMessage, out);
    // The text just looked up is a template, so the version name is put in afterwards.
    out.ReplaceArgs(GOPDFXSupport::VersionName(mVersionCode));
}

bool GOVCheckPDFXOC::IsAcceptedCode(int32_t versionCode) {
    return versionCode == GOPDFXSupport::kPDFX4 || versionCode == GOPDFXSupport::kPDFX4p ||
           versionCode == GOPDFXSupport::kPDFX6 || versionCode == GOPDFXSupport::kPDFX6p;
}

// The result is a bit set. The three name and order checks apply to every code; PDF/X-4 and
// PDF/X-4p add the application usage check, so PDF/X-6 gets three flags and PDF/X-4 four.
int32_t GOVCheckPDFXOC::ChecksOfVersion(int32_t versionCode) {
    const int32_t names = GOVCheckOptionalContent::kMissingName |
                          GOVCheckOptionalContent::kDuplicateNames |
                          GOVCheckOptionalContent::kMissingFromOrder;
    if (versionCode == GOPDFXSupport::kPDFX4 || versionCode == GOPDFXSupport::kPDFX4p)
        return names | GOVCheckOptionalContent::kApplicationUsage;
    return names;
}

void GOVCheckPDFXOC::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kVersionTag, mVersionCode);
    const bool pdfx4 =
        mVersionCode == GOPDFXSupport::kPDFX4 || mVersionCode == GOPDFXSupport::kPDFX4p;
    // The code itself is written in both cases; only the version list differs. ReadSettings falls
    // back to PDF/X-4 when it does not get version 2, which would turn a PDF/X-6 record into a
    // different set of checks, and PDF/X-6 lists 2 alone.
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          pdfx4 ? GTable<int32_t>{1, 2} : GTable<int32_t>{2});
}

bool GOVCheckPDFXOC::ReadSettings(const GOTaggedRecord& record) {
    // Every failure below ends in PDF/X-4, not in the code the visitor held before.
    mVersionCode = GOPDFXSupport::kPDFX4;
    int32_t code = 0;
    // The order matters: the code is read only for version 2 and tested only once it has been
    // read. It goes into a local first, so an unaccepted code never reaches mVersionCode.
    if (ReadVersions(record) == 2 && record.ReadLong(kVersionTag, code) && IsAcceptedCode(code))
        mVersionCode = code;
    PublishValues();
    return true;
}

void GOVCheckPDFXOC::PublishDefaults() {
    DeclareSetting(checkpdfxoc::kVersionKey, checkpdfxoc::OCCheckVersionValue(mVersionCode));
}

void GOVCheckPDFXOC::PublishValues() {
    SetSetting(checkpdfxoc::kVersionKey, checkpdfxoc::OCCheckVersionValue(mVersionCode));
}

void GOVCheckPDFXOC::LoadSettings() {
    const int32_t* value = GetValueAs<int32_t>(GetSetting(checkpdfxoc::kVersionKey).Get());
    // A value of the wrong type throws, but a long that is no accepted code is ignored: the
    // visitor keeps its current version, and the setting is not rewritten here.
    if (!value)
        throw GSimpleException(checkpdfxoc::kBadSettings);
    if (IsAcceptedCode(*value))
        mVersionCode = *value;
}

void GOVCheckPDFXOC::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    // A temporary that lives only for this call; what remains for the run is what its own
    // ExpandInto puts into the list.
    GOVCheckOptionalContent layers(ChecksOfVersion(mVersionCode));
    layers.SetSeverity(GetSeverity());
    layers.SetReportMode(GetReportMode());
    // Severity, report mode and shared state must all be handed over before the expansion below,
    // which works from the values layers has at that moment. Sharing the state ties violations
    // found there to this check.
    layers.SetSharedState(*this);
    layers.ExpandInto(runList);
}

void CreateCheckPDFXOC(GOVisitorRegistration&) {
    // The prototype starts as PDF/X-4, the same version ReadSettings falls back to.
    Register(new GOVCheckPDFXOC(GOPDFXSupport::kPDFX4));
}
