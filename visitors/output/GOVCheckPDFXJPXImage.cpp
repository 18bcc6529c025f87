/*
 * Reads the headers of an image's JPEG 2000 data and reports each rule of the chosen PDF/X version
 * that they break. CheckImage obtains the headers, JudgeImageInfo turns them into a list of
 * finding numbers without touching the visitor, and Report maps each number to its record.
 * ConfigurationCreated must have filled the record array before findings can appear in a report;
 * the violated state does not depend on it. The version code travels through the settings as a
 * plain long.
 */
#include "visitors/output/GOVCheckPDFXJPXImage.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSmartPtr.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "pdf/filters/GJPXHeaders.h"
#include "pdf/filters/GJPXImageInfo.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOPDFXSupport.h"

#include <memory>

namespace {
namespace checkpdfxjpximage {

const int32_t kAllContentKinds = 83;
const uint32_t kGOVCheckPDFXJPXImageWorkflowFlags = 0x1F000;
const int32_t kGOVCheckPDFXJPXImageNameMessage = 433210;
const int32_t kBadSettings = 2450;
const int32_t kCIEJab = 19;
const GBuffer kVersionKey("PDFXVersion");
// Indexed by GOVCheckPDFXJPXImage::Finding.
const int32_t kMessages[] = {4310235, 4310236, 4313550, 4313551, 4310237, 4310238};

GSharedObject<GValueImp> JPXCheckVersionValue(int32_t code) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(code));
}

} // namespace checkpdfxjpximage
} // namespace

// mConfigurations() sets every entry to null, so GetConfiguration answers null until
// ConfigurationCreated has run.
GOVCheckPDFXJPXImage::GOVCheckPDFXJPXImage(int32_t versionCode)
    : mVersionCode(versionCode), mConfigurations() {
    using namespace checkpdfxjpximage;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAllContentKinds));
    SetID(kVisitorID);
    DeclareSetting(kVersionKey, JPXCheckVersionValue(mVersionCode));
    SetFlags(kGOVCheckPDFXJPXImageWorkflowFlags);
    SetSubID(0);
}

// Record configurations are made per run.
GOVCheckPDFXJPXImage::GOVCheckPDFXJPXImage(const GOVCheckPDFXJPXImage& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other),
      mVersionCode(other.mVersionCode), mConfigurations() {}

GOVCheckPDFXJPXImage::~GOVCheckPDFXJPXImage() = default;

GOVisitorBase* GOVCheckPDFXJPXImage::Clone() const {
    return new GOVCheckPDFXJPXImage(*this);
}

int32_t GOVCheckPDFXJPXImage::GetVersion() const {
    return 2;
}

void GOVCheckPDFXJPXImage::GetName(GString& out) const {
    LookupLocalizedString(checkpdfxjpximage::kGOVCheckPDFXJPXImageNameMessage, out);
}

void GOVCheckPDFXJPXImage::WriteSettings(const GOTaggedRecord& record) const {
    // Only PDF/X-6 stores its code, together with version list 2. Any other code writes just list
    // 1, which carries no code and is read back as PDF/X-4.
    const bool pdfx6 = mVersionCode == GOPDFXSupport::kPDFX6;
    if (pdfx6)
        record.WriteLong(kVersionTag, mVersionCode);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{pdfx6 ? 2 : 1});
}

bool GOVCheckPDFXJPXImage::ReadSettings(const GOTaggedRecord& record) {
    // Reset first, so that a record not of version 2 gives PDF/X-4 whatever the visitor held
    // before.
    mVersionCode = GOPDFXSupport::kPDFX4;
    if (ReadVersions(record) == 2)
        record.ReadLong(kVersionTag, mVersionCode);
    PublishValues();
    return true;
}

void GOVCheckPDFXJPXImage::PublishDefaults() {
    DeclareSetting(checkpdfxjpximage::kVersionKey,
                   checkpdfxjpximage::JPXCheckVersionValue(mVersionCode));
}

void GOVCheckPDFXJPXImage::PublishValues() {
    SetSetting(checkpdfxjpximage::kVersionKey,
               checkpdfxjpximage::JPXCheckVersionValue(mVersionCode));
}

void GOVCheckPDFXJPXImage::LoadSettings() {
    const int32_t* value = GetValueAs<int32_t>(GetSetting(checkpdfxjpximage::kVersionKey).Get());
    // Throws before the assignment, so the earlier version code survives a bad setting.
    if (!value)
        throw GSimpleException(checkpdfxjpximage::kBadSettings);
    mVersionCode = *value;
}

// Appends to findings without clearing it. The channel and CIEJab rules hold for each version
// code; a code other than PDF/X-4 and PDF/X-6 is judged by those two alone.
void GOVCheckPDFXJPXImage::JudgeImageInfo(const GJPXImageInfo& info, int32_t versionCode,
                                          GTable<int32_t>& findings) {
    if (info.mComponents != 1 && info.mComponents != 3 && info.mComponents != 4)
        findings.Append(kChannels);
    const std::vector<GJPXColorSpec>& specs = info.mColorSpecs;
    int32_t approxOne = 0;
    const GJPXColorSpec* firstApproxOne = nullptr;
    for (const GJPXColorSpec& spec : specs) {
        // Made once per specification, so two CIEJab entries give two findings.
        if (spec.mEnumCS == uint32_t(checkpdfxjpximage::kCIEJab))
            findings.Append(kEnumerated);
        if (spec.mApproximation == 1) {
            ++approxOne;
            // Keeps the first match only. The pointer refers into info's own vector and stays
            // valid because the vector is not changed here.
            if (!firstApproxOne)
                firstApproxOne = &spec;
        }
    }
    if (versionCode == GOPDFXSupport::kPDFX4) {
        // No specification at all is as wrong as two.
        if (specs.size() != 1)
            findings.Append(kColorSpaces);
        if (info.mBits != 1 && info.mBits != 8 && info.mBits != 16)
            findings.Append(kBitDepth);
    } else if (versionCode == GOPDFXSupport::kPDFX6) {
        if (specs.empty()) {
            findings.Append(kColorSpaces);
            // Without this return, front() below would be called on an empty vector.
            return;
        }
        // A single specification need not state APPROX 1. With two, the values 1 and 0 pass, while
        // 1 and 1 count 2 and 0 and 0 count 0, so both pairs are reported.
        if (specs.size() >= 2 && approxOne != 1)
            findings.Append(kApprox);
        // The METH rule is applied to one specification only: the first with APPROX 1, or the very
        // first if there is none. It is still applied after a kApprox finding, so one image can
        // get both.
        const GJPXColorSpec& judged = firstApproxOne ? *firstApproxOne : specs.front();
        if (judged.mMethod < 1 || judged.mMethod > 3)
            findings.Append(kMeth);
    }
}

void GOVCheckPDFXJPXImage::CheckImage(GOImage* image) {
    GOImageResource* resource = image ? image->GetImageResource() : nullptr;
    if (!resource)
        return;
    // The headers are read without decoding, so that an image too large or too odd to decode
    // is judged by what it states.
    GSmartPtr<GJPXImageInfo> info;
    try {
        // The stream is owned here and released at the end of the try block; info is declared
        // outside because it is needed afterwards.
        std::unique_ptr<GInStream> data(resource->OpenJPXData());
        if (data)
            info = GJPXHeaders::Read(*data);
    } catch (const GException&) {
        // Data the filters before JPXDecode cannot give has no headers to judge.
        return;
    }
    // Also reached when no stream was opened; an image without headers is neither reported nor
    // counted as a violation.
    if (info.IsNull())
        return;
    GTable<int32_t> findings;
    JudgeImageInfo(*info, mVersionCode, findings);
    for (int32_t i = 0; i < findings.GetCount(); ++i)
        Report(findings[i]);
}

void GOVCheckPDFXJPXImage::Report(int32_t finding) {
    GrRecordConfiguration* configuration = GetConfiguration(finding);
    if (configuration && IsRecordEnabled(configuration))
        AddInstance(configuration);
    // Runs even if the record is null or disabled, so switching a record off hides the finding but
    // not the violation.
    SetViolated();
}

GrRecordConfiguration* GOVCheckPDFXJPXImage::GetConfiguration(int32_t finding) const {
    // Valid numbers are 0 to 5; kFindingCount, which is 6, already gives null.
    return finding >= 0 && finding < kFindingCount ? mConfigurations[finding] : nullptr;
}

void GOVCheckPDFXJPXImage::ConfigurationCreated() {
    // The index ties finding, message and record together, so a new finding needs its message at
    // the same position in kMessages.
    for (int32_t i = 0; i < kFindingCount; ++i) {
        GrRecordConfiguration* configuration = CreateDefaultRecordConfiguration(GetSeverity());
        if (configuration)
            SetRecordMessage(configuration, checkpdfxjpximage::kMessages[i]);
        // A null result is stored too, and replaces any record from an earlier call; Report copes
        // with it.
        mConfigurations[i] = configuration;
    }
}

void CreateCheckPDFXJPXImage(GOVisitorRegistration&) {
    Register(new GOVCheckPDFXJPXImage(GOPDFXSupport::kPDFX4));
}
