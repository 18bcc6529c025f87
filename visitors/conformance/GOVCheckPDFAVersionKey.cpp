#include "visitors/conformance/GOVCheckPDFAVersionKey.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkpdfaversionkey {

const uint32_t kWorkflowFlags = 0x20000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 473700;
const int32_t kRecordMessage = 4310800;
const int32_t kVersionTextBase = 4310785;
const GBuffer kVersionKey("Version");
// Part and conformance of versions 0 to 4.
const char* const kIdentification[][2] = {
    {"1", "A"}, {"1", "B"}, {"2", "A"}, {"2", "B"}, {"2", "U"}};

} // namespace checkpdfaversionkey
} // namespace

GOVCheckPDFAVersionKey::GOVCheckPDFAVersionKey(int32_t version) : mVersion(version) {
    using namespace checkpdfaversionkey;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

GOVCheckPDFAVersionKey::GOVCheckPDFAVersionKey(const GOVCheckPDFAVersionKey& other) = default;

GOVCheckPDFAVersionKey::~GOVCheckPDFAVersionKey() = default;

GOVisitorBase* GOVCheckPDFAVersionKey::Clone() const {
    return new GOVCheckPDFAVersionKey(*this);
}

int32_t GOVCheckPDFAVersionKey::GetVersion() const {
    return 1;
}

void GOVCheckPDFAVersionKey::GetName(GString& out) const {
    LookupLocalizedString(checkpdfaversionkey::kNameMessage, out);
}

void GOVCheckPDFAVersionKey::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kVersionTag, mVersion);
}

bool GOVCheckPDFAVersionKey::ReadSettings(const GOTaggedRecord& record) {
    int32_t version = 0;
    if (record.ReadLong(kVersionTag, version))
        mVersion = version;
    PublishValues();
    return true;
}

void GOVCheckPDFAVersionKey::PublishDefaults() {
    DeclareSetting(checkpdfaversionkey::kVersionKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mVersion)));
}

void GOVCheckPDFAVersionKey::PublishValues() {
    SetSetting(checkpdfaversionkey::kVersionKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mVersion)));
}

void GOVCheckPDFAVersionKey::LoadSettings() {
    const int32_t* version =
        GetValueAs<int32_t>(GetSetting(checkpdfaversionkey::kVersionKey).Get());
    mVersion = version ? *version : 0;
}

bool GOVCheckPDFAVersionKey::HasPDFAIdentification(GODocument& document, int32_t version) {
    if (version < 0 || version > 4)
        return false;
    return document.GetXMPValues(GName("PDFAVersion")) ==
               GString(checkpdfaversionkey::kIdentification[version][0]) &&
           document.GetXMPValues(GName("PDFAConformance")) ==
               GString(checkpdfaversionkey::kIdentification[version][1]);
}

void GOVCheckPDFAVersionKey::EndOfDocument(GODocument* document) {
    if (!document || HasPDFAIdentification(*document, mVersion))
        return;
    AddOwnInstance();
}

void GOVCheckPDFAVersionKey::ConfigurationCreated() {
    using namespace checkpdfaversionkey;
    SetMessage(kRecordMessage);
    if (mVersion >= 0 && mVersion <= 4)
        LogStringIDInRecord(GetRecordConfiguration(), GName("PDFATargetVersion"),
                            kVersionTextBase + mVersion);
}

void CreateCheckPDFAVersionKey(GOVisitorRegistration&) {
    Register(new GOVCheckPDFAVersionKey(1));
}
