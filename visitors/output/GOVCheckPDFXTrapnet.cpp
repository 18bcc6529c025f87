/*
 * Finds trap network annotations and reports those that break the rules of the version in
 * mVersion. CheckAnnotation filters by subtype and version, finds the document and asks Judge for
 * the record that fits; null from Judge means nothing to report. The records are made in
 * ConfigurationCreated, which has to run before annotations are checked, because a record pointer
 * that is still null would look like a conforming annotation. The version travels as a single
 * published setting and, in stored records, in one of two formats.
 */
#include "visitors/output/GOVCheckPDFXTrapnet.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOPDFXOutputIntents.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {
namespace checkpdfxtrapnet {

const int32_t kClassVersion = 3;
const uint32_t kGOVCheckPDFXTrapnetWorkflowFlags = 0xC00;
const int32_t kGOVCheckPDFXTrapnetNameMessage = 492610;
const int32_t kUnrecognizedMessage = 4308514;
const int32_t kMissingMessage = 4308515;
const int32_t kNotConformingMessage = 4308568;
const int32_t kNotAllowedMessage = 4308567;
const int32_t kGOVCheckPDFXTrapnetPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kAnnotationKind = 50;
// The document's Trapped state when it says True.
const int32_t kTrappedTrue = 2;
const GBuffer kVersionKey("CheckPDFX");

GSharedObject<GValueImp> TrapnetVersionValue(int32_t version) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(version));
}

bool IsTrapNet(const GOAnnotation& annotation) {
    try {
        return annotation.ReadSubtype() == GOAnnotation::kTrapNet;
    } catch (const GException&) {
        // An annotation whose subtype cannot be read counts as no trap network and is skipped, so
        // the exception does not leave the check.
        return false;
    }
}

// Absent, or an array without elements.
bool HasNoFontFauxing(const GOAnnotation& annotation) {
    const GAObject fauxing = annotation.GetDict().Get("FontFauxing");
    const int32_t type = fauxing.GetType();
    if (type == GAObjectImp::kNull)
        return true;
    // An empty array passes, while an array with one element fails. Any other type, such as a name
    // or a dictionary, counts as fauxing being present.
    return type == GAObjectImp::kArray && GAArray(fauxing).GetCount() == 0;
}

} // namespace checkpdfxtrapnet
} // namespace

GOVCheckPDFXTrapnet::GOVCheckPDFXTrapnet(int32_t version)
    : mVersion(version), mMissing(nullptr), mNotConforming(nullptr), mNotAllowed(nullptr) {
    using namespace checkpdfxtrapnet;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kGOVCheckPDFXTrapnetPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAnnotationKind));
    SetID(kVisitorID);
    SetFlags(kGOVCheckPDFXTrapnetWorkflowFlags);
    SetSubID(0);
    PublishDefaults();
}

// Names both bases so that the PDF/X state is carried over. The record pointers start as null, and
// the copy gets its own in ConfigurationCreated.
GOVCheckPDFXTrapnet::GOVCheckPDFXTrapnet(const GOVCheckPDFXTrapnet& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other), mVersion(other.mVersion),
      mMissing(nullptr), mNotConforming(nullptr), mNotAllowed(nullptr) {}

GOVCheckPDFXTrapnet::~GOVCheckPDFXTrapnet() = default;

GOVisitorBase* GOVCheckPDFXTrapnet::Clone() const {
    return new GOVCheckPDFXTrapnet(*this);
}

int32_t GOVCheckPDFXTrapnet::GetVersion() const {
    return checkpdfxtrapnet::kClassVersion;
}

void GOVCheckPDFXTrapnet::GetName(GString& out) const {
    LookupLocalizedString(checkpdfxtrapnet::kGOVCheckPDFXTrapnetNameMessage, out);
}

// PDF/X-3:2002 is stored as flag true with format 2, PDF/X-1a:2001 as flag false with format 2.
// Any other version is stored as flag false plus its code under kVersionTag, with format 3.
void GOVCheckPDFXTrapnet::WriteSettings(const GOTaggedRecord& record) const {
    // The two oldest codes fit the format of version 2, a flag for PDF/X-3:2002.
    const bool oldFormat =
        mVersion == GOPDFXSupport::kPDFX1a2001 || mVersion == GOPDFXSupport::kPDFX32002;
    GTable<int32_t> versions;
    if (oldFormat) {
        record.WriteBool(kPDFX3Tag, mVersion == GOPDFXSupport::kPDFX32002);
        versions.Append(2);
    } else {
        record.WriteBool(kPDFX3Tag, false);
        record.WriteLong(kVersionTag, mVersion);
        versions.Append(3);
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
}

bool GOVCheckPDFXTrapnet::ReadSettings(const GOTaggedRecord& record) {
    const int32_t stored = ReadVersions(record);
    // Only format 3 holds the code itself; its flag is false whatever the version, so it must not
    // be consulted.
    if (stored == 3) {
        record.ReadLong(kVersionTag, mVersion);
    } else {
        bool pdfx3 = false;
        const bool present = record.ReadBool(kPDFX3Tag, pdfx3);
        // Every other format goes by the flag if it is there. Without a flag the version falls
        // back to PDF/X-1a:2001.
        if (stored == 2 || present)
            mVersion = pdfx3 ? GOPDFXSupport::kPDFX32002 : GOPDFXSupport::kPDFX1a2001;
        else
            mVersion = GOPDFXSupport::kPDFX1a2001;
    }
    PublishValues();
    return true;
}

void GOVCheckPDFXTrapnet::PublishDefaults() {
    DeclareSetting(checkpdfxtrapnet::kVersionKey, checkpdfxtrapnet::TrapnetVersionValue(mVersion));
}

void GOVCheckPDFXTrapnet::PublishValues() {
    SetSetting(checkpdfxtrapnet::kVersionKey, checkpdfxtrapnet::TrapnetVersionValue(mVersion));
}

void GOVCheckPDFXTrapnet::LoadSettings() {
    const int32_t* value = GetValueAs<int32_t>(GetSetting(checkpdfxtrapnet::kVersionKey).Get());
    // Without a usable value the version becomes 0, the same code CreateCheckPDFXTrapnet starts
    // with.
    mVersion = value != nullptr ? *value : 0;
}

// Follows AP, N, the state named by AS and then PCM in that stream's dictionary; a missing or
// wrongly typed step gives false. With AS /On, the stream N/On and its PCM /DeviceCMYK, the result
// is true for DeviceCMYK and false for DeviceRGB. N must be a dictionary of states, so a stream
// placed directly under N fails.
bool GOVCheckPDFXTrapnet::HasProcessColorModel(const GOAnnotation& annotation,
                                               const GBuffer& wanted) {
    const GADict& dict = annotation.GetDict();
    const GAObject appearances = dict.Get("AP");
    if (appearances.GetType() != GAObjectImp::kDict)
        return false;
    const GAObject normal = GADict(appearances).Get("N");
    if (normal.GetType() != GAObjectImp::kDict)
        return false;
    const GAObject state = dict.Get("AS");
    if (state.GetType() != GAObjectImp::kName)
        return false;
    const GBuffer stateName = GAName(state).GetValue();
    if (stateName.Length() == 0)
        return false;
    GName stateKey;
    stateKey.Assign(stateName);
    const GAObject stream = GADict(normal).Get(stateKey);
    if (stream.GetType() != GAObjectImp::kStream)
        return false;
    const GAObject model = GAStream(stream).GetDict().Get("PCM");
    return model.GetType() == GAObjectImp::kName && GAName(model).Equals(wanted);
}

GrRecordConfiguration* GOVCheckPDFXTrapnet::Judge(GOAnnotation& annotation, GODocument* document) {
    // The null test comes first, since the rest of the method dereferences the document. An
    // untrapped document or present fauxing settles the matter before any output intent is looked
    // up.
    if (document == nullptr || document->GetTrapped() != checkpdfxtrapnet::kTrappedTrue ||
        !checkpdfxtrapnet::HasNoFontFauxing(annotation))
        return mNotConforming;
    GBuffer wanted;
    // Both PDF/X-1a versions demand DeviceCMYK outright; the others take the model from the
    // document's output intent.
    if (mVersion == GOPDFXSupport::kPDFX1a2001 || mVersion == GOPDFXSupport::kPDFX1a2003) {
        wanted = GBuffer("DeviceCMYK");
    } else {
        switch (GOPDFXSupport::DocumentOutputIntentColorKind(*document, mVersion)) {
        case GOPDFXSupport::kIntentKindGray:
            wanted = GBuffer("DeviceGray");
            break;
        case GOPDFXSupport::kIntentKindCMYK:
            wanted = GBuffer("DeviceCMYK");
            break;
        case GOPDFXSupport::kIntentKindRGB:
            wanted = GBuffer("DeviceRGB");
            break;
        case GOPDFXSupport::kIntentKindNone:
            // No intent colour to compare with is a finding of its own, distinct from a wrong
            // colour model.
            return mMissing;
        default:
            // A kind other than gray, CMYK, RGB or none is reported with the check's own record,
            // the one given kUnrecognizedMessage.
            return GetRecordConfiguration();
        }
    }
    return HasProcessColorModel(annotation, wanted) ? nullptr : mNotConforming;
}

void GOVCheckPDFXTrapnet::CheckAnnotation(GOAnnotation* annotation) {
    if (annotation == nullptr || !checkpdfxtrapnet::IsTrapNet(*annotation))
        return;
    // These versions need neither document nor appearance: the presence of the annotation is the
    // finding.
    if (mVersion == GOPDFXSupport::kPDFX6 || mVersion == GOPDFXSupport::kPDFX6p) {
        AddInstance(mNotAllowed);
        SetViolated();
        return;
    }
    // Relies on the numeric order of the version codes. A code outside the range ends without a
    // finding and leaves the PDF/X state alone.
    if (mVersion < GOPDFXSupport::kPDFX1a2001 || mVersion > GOPDFXSupport::kPDFX4p)
        return;
    GODocument* document =
        annotation->GetPage() != nullptr ? annotation->GetPage()->GetDocument() : nullptr;
    // An annotation without a page, or whose page gives no document, is judged against the current
    // document. If that is null too, Judge answers with the not-conforming record.
    if (document == nullptr)
        document = GOContextStack::CurrentDocument();
    GrRecordConfiguration* finding = Judge(*annotation, document);
    if (finding == nullptr)
        return;
    AddInstance(finding);
    SetViolated();
}

void GOVCheckPDFXTrapnet::ConfigurationCreated() {
    using namespace checkpdfxtrapnet;
    SetMessage(kUnrecognizedMessage);
    const int32_t severity = GetSeverity();
    // Read once, so the records keep the name of the version that was set when they were made.
    const GString versionName = GOPDFXSupport::VersionName(mVersion);
    const auto make = [this, severity, &versionName](int32_t message, bool namesVersion) {
        GrRecordConfiguration* configuration = CreateDefaultRecordConfiguration(severity);
        if (configuration != nullptr) {
            SetRecordMessage(configuration, message);
            if (namesVersion)
                AddReportStringValue(configuration, GName("PDFXVersion"), versionName);
        }
        return configuration;
    };
    mMissing = make(kMissingMessage, false);
    mNotConforming = make(kNotConformingMessage, true);
    mNotAllowed = make(kNotAllowedMessage, true);
}

void CreateCheckPDFXTrapnet(GOVisitorRegistration&) {
    Register(new GOVCheckPDFXTrapnet(0));
}
