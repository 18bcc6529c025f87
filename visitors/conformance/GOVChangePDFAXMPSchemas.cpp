/*
 * Repairs PDF/A extension-schema descriptions at the end of a document, in two passes that share
 * the rule code in mStandard. EndOfDocument first sends a GAVChangePDFAXMPSchemas walker through
 * the PDF objects from the root, then applies that class's RepairMetadata to the document's own
 * metadata object. The results of both passes are merged into a single record. The remaining
 * methods carry mStandard between the tagged record, the "Version" setting and the member.
 */
#include "visitors/conformance/GOVChangePDFAXMPSchemas.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOXMPMetadata.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVChangePDFAXMPSchemas.h"

namespace {
namespace changepdfaxmpschemasconformance {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0x20000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 473610;
const int32_t kRecordMessage = 4310720;
const GBuffer kVersionKey("Version");

} // namespace changepdfaxmpschemasconformance
} // namespace

GOVChangePDFAXMPSchemas::GOVChangePDFAXMPSchemas(int32_t standard) : mStandard(standard) {
    using namespace changepdfaxmpschemasconformance;
    // Page and soft-mask contents are not needed, as the objects are reached through the walker's
    // own pass from the root.
    mStrategy.RemoveKinds(GOObjectKindSet(kPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

GOVChangePDFAXMPSchemas::GOVChangePDFAXMPSchemas(const GOVChangePDFAXMPSchemas& other) = default;

GOVChangePDFAXMPSchemas::~GOVChangePDFAXMPSchemas() = default;

GOVisitorBase* GOVChangePDFAXMPSchemas::Clone() const {
    return new GOVChangePDFAXMPSchemas(*this);
}

int32_t GOVChangePDFAXMPSchemas::GetVersion() const {
    return changepdfaxmpschemasconformance::kVersion;
}

void GOVChangePDFAXMPSchemas::GetName(GString& out) const {
    LookupLocalizedString(changepdfaxmpschemasconformance::kNameMessage, out);
}

void GOVChangePDFAXMPSchemas::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kVersionTag, mStandard);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{mStandard == 6 ? 1 : 2});
}

bool GOVChangePDFAXMPSchemas::ReadSettings(const GOTaggedRecord& record) {
    mStandard = 6;
    int32_t standard = 0;
    // The code is read only from a record that lists version 2. A record written with code 6 lists
    // version 1 and comes back as 6 through the default above; one written with code 7 lists
    // version 2 and gets its 7 from the tag. Changing the condition here or the choice in
    // WriteSettings alone would break this round trip.
    if (ReadVersions(record) == 2 && record.ReadLong(kVersionTag, standard))
        mStandard = standard;
    PublishValues();
    return true;
}

void GOVChangePDFAXMPSchemas::PublishDefaults() {
    DeclareSetting(changepdfaxmpschemasconformance::kVersionKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mStandard)));
}

void GOVChangePDFAXMPSchemas::PublishValues() {
    SetSetting(changepdfaxmpschemasconformance::kVersionKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mStandard)));
}

void GOVChangePDFAXMPSchemas::LoadSettings() {
    const int32_t* standard =
        GetValueAs<int32_t>(GetSetting(changepdfaxmpschemasconformance::kVersionKey).Get());
    // A setting without an int32_t value gives 0, which WriteSettings then treats like the other
    // codes that are not 6.
    mStandard = standard ? *standard : 0;
}

void GOVChangePDFAXMPSchemas::ConfigurationCreated() {
    SetMessage(changepdfaxmpschemasconformance::kRecordMessage);
}

int32_t GOVChangePDFAXMPSchemas::EndOfDocument(GODocument* document) {
    if (!document)
        return 0;
    // The walker is local, so its changed count covers this document only.
    GAVChangePDFAXMPSchemas walker(mStandard);
    RunDeepWalk(walker, document->GetPDFDoc().GetRoot());
    bool repaired = false;
    // The metadata object can be null; the result then rests on the walker alone.
    if (GOXMPMetadata* metadata = document->GetXMPMetadata(false)) {
        repaired = GAVChangePDFAXMPSchemas::RepairMetadata(*metadata, mStandard);
        // Saved only after a repair, so that metadata already in order is not written again.
        if (repaired)
            document->SaveXMPMetadata();
    }
    // A change in either pass is enough to go on. With two streams changed by the walker and no
    // repair of the document's metadata, one record is added and 3 returned.
    if (!repaired && walker.GetChangedCount() == 0)
        return 0;
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (IsRecordEnabled(own))
        AddInstance(own);
    // The return value tells that the document was altered, so it does not depend on whether the
    // record is enabled.
    return 3;
}

void CreateChangePDFAXMPSchemas(GOVisitorRegistration&) {
    // Starts with code 6, the same one ReadSettings falls back to.
    Register(new GOVChangePDFAXMPSchemas(6));
}
