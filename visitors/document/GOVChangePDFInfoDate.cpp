/*
 * Finds and rewrites five-digit-year dates in the document information. ChangeDocument first runs
 * RepairDate on both keys, which leaves the found and repaired texts in members, then writes back
 * and logs those that needed repair. The two flags describe the latest document only, while the
 * text buffers keep older contents, so a buffer says something about the current document only
 * when its flag is set.
 */
#include "visitors/document/GOVChangePDFInfoDate.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GDate.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changepdfinfodate {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x120000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 400439;
const int32_t kRecordMessage = 4301009;
const int32_t kCreationDateText = 4309447;
const int32_t kModificationDateText = 4309448;
const int kFiveDigitYearRead = 2;

} // namespace changepdfinfodate
} // namespace

GOVChangePDFInfoDate::GOVChangePDFInfoDate()
    : mCreationRepaired(false), mModificationRepaired(false) {
    // The dates belong to the document, so the document kind is added and the two content kinds
    // are taken out of the strategy.
    mStrategy.RemoveKinds(GOObjectKindSet(changepdfinfodate::kPageContentKind) |
                          GOObjectKindSet(changepdfinfodate::kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(changepdfinfodate::kDocumentKind));
    SetID(kVisitorID);
    SetFlags(changepdfinfodate::kWorkflowFlags);
}

GOVChangePDFInfoDate::GOVChangePDFInfoDate(const GOVChangePDFInfoDate& other) = default;

GOVChangePDFInfoDate::~GOVChangePDFInfoDate() = default;

GOVisitorBase* GOVChangePDFInfoDate::Clone() const {
    return new GOVChangePDFInfoDate(*this);
}

int32_t GOVChangePDFInfoDate::GetVersion() const {
    return changepdfinfodate::kVersion;
}

void GOVChangePDFInfoDate::GetName(GString& out) const {
    LookupLocalizedString(changepdfinfodate::kNameMessage, out);
}

void GOVChangePDFInfoDate::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangePDFInfoDate::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Gives true only when the date reader reports the five-digit form; an empty entry or another form
// gives false. On false, repaired is untouched, while found may already hold the text that was
// read.
bool GOVChangePDFInfoDate::RepairDate(GODocument& document, const char* key, GBuffer& found,
                                      GBuffer& repaired) {
    const GString value = document.GetDocumentInfo(GName(key));
    if (value.IsEmpty())
        return false;
    // The date reader takes bytes, so the text is encoded as ASCII here, and ChangeDocument
    // decodes the repaired bytes the same way.
    found = value.Encode(GAsciiEncodingGet());
    GDate date;
    if (date.FromPDFString(found) != changepdfinfodate::kFiveDigitYearRead)
        return false;
    date.ToPDFString(repaired);
    return true;
}

int32_t GOVChangePDFInfoDate::ChangeDocument(GODocument* document) {
    // Cleared before the null test, so a visitor used again does not go on reporting the repairs
    // of an earlier document.
    mCreationRepaired = false;
    mModificationRepaired = false;
    if (!document)
        return 0;
    // Both dates are examined before either is written, because the log entry at the end depends
    // on which of them were repaired.
    mCreationRepaired = RepairDate(*document, "CreationDate", mFoundCreation, mRepairedCreation);
    mModificationRepaired =
        RepairDate(*document, "ModDate", mFoundModification, mRepairedModification);
    if (!mCreationRepaired && !mModificationRepaired)
        return 0;
    if (mCreationRepaired) {
        document->SetDocumentInfo(GName("CreationDate"),
                                  GString(mRepairedCreation, GAsciiEncodingGet(), false));
        LogOwnBuffer(GName("ActualCreationDate"), mFoundCreation);
    }
    if (mModificationRepaired) {
        document->SetDocumentInfo(GName("ModDate"),
                                  GString(mRepairedModification, GAsciiEncodingGet(), false));
        LogOwnBuffer(GName("ActualModificationDate"), mFoundModification);
    }
    const GName dateType("DateType");
    // Two repairs are logged as one table under the same key, modification date first; a single
    // repair logs just its own text id.
    if (mCreationRepaired && mModificationRepaired) {
        if (HasRecordConfiguration())
            LogStringIDTable(GetRecordConfiguration(), dateType,
                             GTable<int32_t>{changepdfinfodate::kModificationDateText,
                                             changepdfinfodate::kCreationDateText});
    } else {
        LogOwnStringID(dateType, mCreationRepaired ? changepdfinfodate::kCreationDateText
                                                   : changepdfinfodate::kModificationDateText);
    }
    return 3;
}

void GOVChangePDFInfoDate::ConfigurationCreated() {
    SetMessage(changepdfinfodate::kRecordMessage);
    AddReportBufferValue(GName("RequiredCreationDate"), mRepairedCreation);
    AddReportBufferValue(GName("RequiredModificationDate"), mRepairedModification);
}

void CreateChangePDFInfoDate(GOVisitorRegistration&) {
    Register(new GOVChangePDFInfoDate);
}
