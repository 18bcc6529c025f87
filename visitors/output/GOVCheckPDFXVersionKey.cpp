/*
 * Compares a document's identification keys with a PDF/X or PDF/A version and reports the faults
 * in up to six separate records. The version and the settings live in the select visitor, to which
 * the settings methods are forwarded. ConfigurationCreated must have run before EndOfDocument,
 * because it creates the records that the latter reports into. EndOfDocument gets the faults as a
 * bit set from GOPDFXSupport::CheckVersionKeys and turns the bits into instances; it reads the
 * document again just to show the version text found.
 */
#include "visitors/output/GOVCheckPDFXVersionKey.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectPDFXVersionKey.h"
#include "visitors/services/GOPDFXSupport.h"
#include "visitors/services/GOPDFXVersionKeys.h"

namespace {
namespace checkpdfxversionkey {

const uint32_t kGOVCheckPDFXVersionKeyWorkflowFlags = 0x120000;
const int32_t kGOVCheckPDFXVersionKeyNameMessage = 492590;
const int32_t kEmptyMessage = 4310955;
const int32_t kWrongVersionMessage = 4310954;
const int32_t kConformanceMessage = 4310950;
const int32_t kAOrBText = 4310951;
const int32_t kConformanceKeyMessage = 4310952;
const int32_t kEncodingMessage = 4310953;
const int32_t kRevisionMessage = 4310956;
const int32_t kVersionTextBase = 4309556;
const int32_t kPDFX6Text = 4312950;
const int32_t kPDFX6pText = 4312951;
const int32_t kGOVCheckPDFXVersionKeyPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kDocumentKind = 2;

// Built on the first call and shared from then on, so it does not depend on the order in which
// static objects are initialized.
const GName& TargetVersionKey() {
    static const GName key("PDFXTargetVersion");
    return key;
}

} // namespace checkpdfxversionkey
} // namespace

GOVCheckPDFXVersionKey::GOVCheckPDFXVersionKey(int32_t version)
    : mWrongVersion(nullptr), mConformance(nullptr), mConformanceKey(nullptr), mEncoding(nullptr),
      mRevision(nullptr) {
    using namespace checkpdfxversionkey;
    // The findings are made in EndOfDocument, so the strategy takes in the document kind and drops
    // page and soft-mask contents.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kGOVCheckPDFXVersionKeyPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kGOVCheckPDFXVersionKeyWorkflowFlags);
    SetSubID(0);
    // Select() dereferences this visitor without a test, so no forwarding method may be called
    // before this statement.
    SetSelectVisitor(new GOVSelectPDFXVersionKey(version));
}

// The record pointers are not copied: they belong to the other check's configuration. The copy
// holds null until its own ConfigurationCreated fills them.
GOVCheckPDFXVersionKey::GOVCheckPDFXVersionKey(const GOVCheckPDFXVersionKey& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other), mWrongVersion(nullptr),
      mConformance(nullptr), mConformanceKey(nullptr), mEncoding(nullptr), mRevision(nullptr) {}

GOVCheckPDFXVersionKey::~GOVCheckPDFXVersionKey() = default;

GOVisitorBase* GOVCheckPDFXVersionKey::Clone() const {
    return new GOVCheckPDFXVersionKey(*this);
}

GOVSelectPDFXVersionKey& GOVCheckPDFXVersionKey::Select() const {
    // Made in the constructor and cloned with the check, so it is always there.
    return static_cast<GOVSelectPDFXVersionKey&>(*GetSelectVisitor());
}

int32_t GOVCheckPDFXVersionKey::GetPDFXVersion() const {
    return Select().GetPDFXVersion();
}

int32_t GOVCheckPDFXVersionKey::GetVersion() const {
    // The format version has to come from the visitor that writes and reads the settings, or the
    // two could disagree.
    return Select().GetVersion();
}

void GOVCheckPDFXVersionKey::GetName(GString& out) const {
    LookupLocalizedString(checkpdfxversionkey::kGOVCheckPDFXVersionKeyNameMessage, out);
}

void GOVCheckPDFXVersionKey::WriteSettings(const GOTaggedRecord& record) const {
    Select().WriteSettings(record);
}

bool GOVCheckPDFXVersionKey::ReadSettings(const GOTaggedRecord& record) {
    return Select().ReadSettings(record);
}

void GOVCheckPDFXVersionKey::DeclareSetting(const GBuffer& key,
                                            const GSharedObject<GValueImp>& value) {
    // This and the following settings methods must all go to the same object. If one of them fell
    // back to the base class, a key could be declared in one place and looked up in another.
    Select().DeclareSetting(key, value);
}

GSharedObject<GValueImp> GOVCheckPDFXVersionKey::GetSetting(const GBuffer& key) const {
    return Select().GetSetting(key);
}

GSharedObject<GValueImp> GOVCheckPDFXVersionKey::SetSetting(const GBuffer& key,
                                                            const GSharedObject<GValueImp>& value) {
    return Select().SetSetting(key, value);
}

bool GOVCheckPDFXVersionKey::HasSetting(const GBuffer& key) const {
    return Select().HasSetting(key);
}

void GOVCheckPDFXVersionKey::PublishDefaults() {
    Select().PublishDefaults();
}

void GOVCheckPDFXVersionKey::PublishValues() {
    Select().PublishValues();
}

void GOVCheckPDFXVersionKey::LoadSettings() {
    Select().LoadSettings();
}

int32_t GOVCheckPDFXVersionKey::ReportTextOfVersion(int32_t version) {
    using namespace checkpdfxversionkey;
    // The ids of this range run parallel to the version codes: code v has the text 4309556 + v, so
    // neighbouring codes have neighbouring ids. The PDF/X-6 codes have ids of their own, outside
    // that sequence.
    if (version >= GOPDFXSupport::kPDFX1a2001 && version <= GOPDFXSupport::kPDFX4p)
        return kVersionTextBase + version;
    if (version == GOPDFXSupport::kPDFX6)
        return kPDFX6Text;
    if (version == GOPDFXSupport::kPDFX6p)
        return kPDFX6pText;
    return 0;
}

void GOVCheckPDFXVersionKey::EndOfDocument(GODocument* document) {
    if (document == nullptr)
        return;
    const int32_t version = GetPDFXVersion();
    // Several bits can be set at once, so one document may produce several instances, each in its
    // own record.
    const int32_t faults = GOPDFXSupport::CheckVersionKeys(*document, version);
    if (faults & GOPDFXSupport::kVersionKeyWrongVersion) {
        GString current;
        try {
            // Where the version text stands depends on the standard: PDF/X-4 and PDF/X-6 with
            // their p variants and PDF/A have it in the XMP metadata, the remaining versions in
            // the Info dictionary.
            if (version == GOPDFXSupport::kPDFX4 || version == GOPDFXSupport::kPDFX4p ||
                version == GOPDFXSupport::kPDFX6 || version == GOPDFXSupport::kPDFX6p)
                current = document->GetXMPValues(GName("GTS_PDFXVersion"));
            else if (version == GOPDFXSupport::kPDFA1 || version == GOPDFXSupport::kPDFA2)
                current = document->GetXMPValues(GName("PDFAVersion"));
            else
                current = document->GetInfoValues(GName("GTS_PDFXVersion"));
        } catch (const GException&) {
            // An unreadable value counts as none, as the key test takes it.
            current = GString();
        }
        // The same fault bit leads to two messages. Without a text the own record, "empty", is
        // used; with one, say "PDF/X-3:2002" where PDF/X-4 is asked for, the wrong-version record
        // gets the instance and the text found.
        if (current.IsEmpty()) {
            AddOwnInstance();
        } else if (IsRecordEnabled(mWrongVersion)) {
            AddInstance(mWrongVersion);
            if (IsKeyEnabled(mWrongVersion, GName("PDFXVersion")))
                AddValue(mWrongVersion, GName("PDFXVersion"),
                         GrValueRef(new GrValueString(current)));
        }
    }
    // These tests are independent of each other and of the one above; making them an else chain
    // would lose findings.
    if (faults & GOPDFXSupport::kVersionKeyWrongConformance)
        AddInstance(mConformance);
    if (faults & GOPDFXSupport::kVersionKeyInfoConformance)
        AddInstance(mConformanceKey);
    if (faults & GOPDFXSupport::kVersionKeyInfoVersionBytes)
        AddInstance(mEncoding);
    if (faults & GOPDFXSupport::kVersionKeyNoRevision)
        AddInstance(mRevision);
}

void GOVCheckPDFXVersionKey::ConfigurationCreated() {
    using namespace checkpdfxversionkey;
    const int32_t version = GetPDFXVersion();
    const int32_t target = ReportTextOfVersion(version);
    // The target version shown by a record; a code without report text shows none.
    const auto withTarget = [this, target](GrRecordConfiguration* configuration) {
        if (configuration != nullptr && target != 0)
            LogStringIDInRecord(configuration, TargetVersionKey(), target);
    };
    // The own record carries the message for an empty version text, the others follow below. Their
    // order of creation is part of the contract given in the header.
    SetMessage(kEmptyMessage);
    if (HasRecordConfiguration())
        withTarget(GetRecordConfiguration());
    // The additional records take over the severity of the check, so that its findings weigh the
    // same whichever record they land in.
    const int32_t severity = GetSeverity();
    const auto make = [this, severity](int32_t message) {
        GrRecordConfiguration* configuration = CreateDefaultRecordConfiguration(severity);
        if (configuration != nullptr)
            SetRecordMessage(configuration, message);
        return configuration;
    };
    mWrongVersion = make(kWrongVersionMessage);
    withTarget(mWrongVersion);
    mConformance = make(kConformanceMessage);
    withTarget(mConformance);
    // Two versions name the conformance they expect: PDF/X-1a:2001 as a literal text, PDF/A-1 as a
    // localized one. For other versions the record stays without this key.
    if (mConformance != nullptr) {
        const GName conformanceKey("PDFXTargetConformance");
        if (version == GOPDFXSupport::kPDFX1a2001) {
            if (IsRecordEnabled(mConformance) && IsKeyEnabled(mConformance, conformanceKey))
                AddReportStringValue(mConformance, conformanceKey, GString("PDF/X-1a:2001"));
        } else if (version == GOPDFXSupport::kPDFA1) {
            LogStringIDInRecord(mConformance, conformanceKey, kAOrBText);
        }
    }
    mConformanceKey = make(kConformanceKeyMessage);
    withTarget(mConformanceKey);
    // The one additional record without a target version; an encoding fault is reported without
    // it.
    mEncoding = make(kEncodingMessage);
    mRevision = make(kRevisionMessage);
    withTarget(mRevision);
}

void CreateCheckPDFXVersionKey(GOVisitorRegistration&) {
    // The prototype starts with code 0; a version comes in later through the settings of the
    // select visitor.
    Register(new GOVCheckPDFXVersionKey(0));
}
