/*
 * Looks for refused filters in two places and joins the results into at most one finding per
 * document. Inline images sit inside content data, where a walk over the PDF objects does not meet
 * them, so CheckInlineImage notes them in mInlineFound while the contents are visited.
 * EndOfDocument then walks the objects from the catalog and combines both answers. Both places use
 * GAVCheckModernCompression with the same version, so a filter is judged alike in each.
 */
#include "visitors/conformance/GOVCheckPDFXStreamFilters.h"

#include "core/containers/GTable.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "visitors/document/GAVCheckModernCompression.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {
namespace checkpdfxstreamfilters {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0x2;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 433215;
const int32_t kDescriptionMessage = 433216;
const int32_t kRecordMessage = 4310245;
const int32_t kFirstVersion2Code = 8;
const GBuffer kVersionKey("PDFXVersion");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace checkpdfxstreamfilters
} // namespace

GOVCheckPDFXStreamFilters::GOVCheckPDFXStreamFilters(int32_t pdfxVersion)
    : mPDFXVersion(pdfxVersion) {
    using namespace checkpdfxstreamfilters;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    // The contents, for their inline images.
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

GOVCheckPDFXStreamFilters::GOVCheckPDFXStreamFilters(const GOVCheckPDFXStreamFilters& other) =
    default;

GOVCheckPDFXStreamFilters::~GOVCheckPDFXStreamFilters() = default;

GOVisitorBase* GOVCheckPDFXStreamFilters::Clone() const {
    return new GOVCheckPDFXStreamFilters(*this);
}

int32_t GOVCheckPDFXStreamFilters::GetVersion() const {
    return checkpdfxstreamfilters::kVersion;
}

void GOVCheckPDFXStreamFilters::GetName(GString& out) const {
    LookupLocalizedString(checkpdfxstreamfilters::kNameMessage, out);
}

void GOVCheckPDFXStreamFilters::GetDescription(GString& out) const {
    LookupLocalizedString(checkpdfxstreamfilters::kDescriptionMessage, out);
    // The looked-up text must be in out before the name of the version can be put into it.
    out.ReplaceArgs(GOPDFXSupport::VersionName(mPDFXVersion));
}

void GOVCheckPDFXStreamFilters::WriteSettings(const GOTaggedRecord& record) const {
    using namespace checkpdfxstreamfilters;
    record.WriteLong(kVersionTag, mPDFXVersion);
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{mPDFXVersion < kFirstVersion2Code ? 1 : 2});
}

bool GOVCheckPDFXStreamFilters::ReadSettings(const GOTaggedRecord& record) {
    // Starts from 0, the constructor's default, so that a record without the tag does not leave
    // the former version in place.
    mPDFXVersion = 0;
    record.ReadLong(kVersionTag, mPDFXVersion);
    // Brings the setting in line with the field; otherwise a later LoadSettings would fetch the
    // former version again.
    PublishValues();
    return true;
}

void GOVCheckPDFXStreamFilters::PublishDefaults() {
    DeclareSetting(checkpdfxstreamfilters::kVersionKey,
                   checkpdfxstreamfilters::LongValue(mPDFXVersion));
}

void GOVCheckPDFXStreamFilters::PublishValues() {
    SetSetting(checkpdfxstreamfilters::kVersionKey,
               checkpdfxstreamfilters::LongValue(mPDFXVersion));
}

void GOVCheckPDFXStreamFilters::LoadSettings() {
    const int32_t* version =
        GetValueAs<int32_t>(GetSetting(checkpdfxstreamfilters::kVersionKey).Get());
    // A setting that yields no integer resets the version to 0 instead of keeping the present one.
    mPDFXVersion = version ? *version : 0;
}

void GOVCheckPDFXStreamFilters::EndOfDocument(GODocument* document) {
    if (!document)
        return;
    // A stop the user asked for ends the hook here.
    const GProgressSection section(0);
    GAVCheckModernCompression walker(mPDFXVersion);
    RunDeepWalk(walker, document->GetPDFDoc().GetRoot());
    // The flag is taken and cleared before the early return below, so that a visitor used for
    // another document does not begin with this one's result.
    const bool inlineFound = mInlineFound;
    mInlineFound = false;
    // One hit in either place is enough, and hits in both still give a single instance.
    if (!walker.Found() && !inlineFound)
        return;
    SetViolated();
    AddOwnInstance();
}

void GOVCheckPDFXStreamFilters::CheckInlineImage(GOInlineImage* inlineImage) {
    // After a hit, further images cannot change the result. The test also protects the flag: the
    // assignment at the end overwrites it, so an allowed image after a refused one would otherwise
    // set it back to false.
    if (inlineImage == nullptr || mInlineFound)
        return;
    GTable<GAFilter> filters;
    // Reading the filters can throw for a damaged image. Catching it here lets the check go on
    // with the next image.
    try {
        inlineImage->GetFilters(filters);
    } catch (const GException&) {
        // Filters that cannot be named are no filter of the list.
        return;
    }
    // The temporary object serves for its filter rule alone; no walk is started with it.
    mInlineFound = GAVCheckModernCompression(mPDFXVersion).RefusesChain(filters);
}

void GOVCheckPDFXStreamFilters::ConfigurationCreated() {
    SetMessage(checkpdfxstreamfilters::kRecordMessage);
    if (HasRecordConfiguration())
        AddReportStringValue(GetRecordConfiguration(), GName("PDFXVersion"),
                             GOPDFXSupport::VersionName(mPDFXVersion));
}

void CreateCheckPDFXStreamFilters(GOVisitorRegistration&) {
    Register(new GOVCheckPDFXStreamFilters(0));
}
