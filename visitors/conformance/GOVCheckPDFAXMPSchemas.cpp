#include "visitors/conformance/GOVCheckPDFAXMPSchemas.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/values/GrValueNumber.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVCheckPDFAXMPSchemas.h"

namespace {
namespace checkpdfaxmpschemasconformance {

const uint32_t kWorkflowFlags = 0x20000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 494495;
const int32_t kRecordMessage = 4310497;
const GBuffer kVersionKey("Version");

} // namespace checkpdfaxmpschemasconformance
} // namespace

GOVCheckPDFAXMPSchemas::GOVCheckPDFAXMPSchemas(int32_t standard) : mStandard(standard) {
    using namespace checkpdfaxmpschemasconformance;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

GOVCheckPDFAXMPSchemas::GOVCheckPDFAXMPSchemas(const GOVCheckPDFAXMPSchemas& other) = default;

GOVCheckPDFAXMPSchemas::~GOVCheckPDFAXMPSchemas() = default;

GOVisitorBase* GOVCheckPDFAXMPSchemas::Clone() const {
    return new GOVCheckPDFAXMPSchemas(*this);
}

int32_t GOVCheckPDFAXMPSchemas::GetVersion() const {
    return 1;
}

void GOVCheckPDFAXMPSchemas::GetName(GString& out) const {
    LookupLocalizedString(checkpdfaxmpschemasconformance::kNameMessage, out);
}

void GOVCheckPDFAXMPSchemas::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kVersionTag, mStandard);
}

bool GOVCheckPDFAXMPSchemas::ReadSettings(const GOTaggedRecord& record) {
    int32_t standard = 0;
    if (record.ReadLong(kVersionTag, standard))
        mStandard = standard;
    PublishValues();
    return true;
}

void GOVCheckPDFAXMPSchemas::PublishDefaults() {
    DeclareSetting(checkpdfaxmpschemasconformance::kVersionKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mStandard)));
}

void GOVCheckPDFAXMPSchemas::PublishValues() {
    SetSetting(checkpdfaxmpschemasconformance::kVersionKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mStandard)));
}

void GOVCheckPDFAXMPSchemas::LoadSettings() {
    const int32_t* standard =
        GetValueAs<int32_t>(GetSetting(checkpdfaxmpschemasconformance::kVersionKey).Get());
    mStandard = standard ? *standard : 0;
}

void GOVCheckPDFAXMPSchemas::ConfigurationCreated() {
    SetMessage(checkpdfaxmpschemasconformance::kRecordMessage);
}

void GOVCheckPDFAXMPSchemas::EndOfDocument(GODocument* document) {
    if (!document)
        return;
    GAVCheckPDFAXMPSchemas walker(mStandard);
    RunDeepWalk(walker, document->GetPDFDoc().GetRoot());
    if (walker.GetErrorCount() <= 0)
        return;
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (IsRecordEnabled(own)) {
        AddInstance(own);
        const GName key("Occurrences");
        if (IsKeyEnabled(own, key))
            AddValue(own, key, GrValueRef(new GrValueNumber(walker.GetErrorCount())));
    }
    SetViolated();
}

void CreateCheckPDFAXMPSchemas(GOVisitorRegistration&) {
    Register(new GOVCheckPDFAXMPSchemas(6));
}
