/*
 * Reports a document that lacks its creation date, its modification date or both, looking in the
 * place that mReadFrom names. CheckDocument asks IsDatePresent about each date, logs which one is
 * missing and sets the violation, with no select involved. A mReadFrom from 0 to 4 also picks the
 * location text in ConfigurationCreated. The stored record comes in two versions, and mode 0 is
 * written as version 1.
 */
#include "visitors/document/GOVCheckDocumentDates.h"

#include "core/containers/GTable.h"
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
namespace checkdocumentdates {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0x120000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 405080;
const int32_t kRecordMessage = 4311015;
// Indexed by mReadFrom, so the order must follow the cases of IsDatePresent.
const int32_t kLocationTexts[] = {4311010, 4311011, 4311012, 4311013, 4311014};
const int32_t kCreationDate = 4309412;
const int32_t kModificationDate = 4309413;
const int32_t kBothDates = 4309414;
const GBuffer kReadFromKey("ReadFrom");

} // namespace checkdocumentdates
} // namespace

GOVCheckDocumentDates::GOVCheckDocumentDates(int32_t readFrom) : mReadFrom(readFrom) {
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(checkdocumentdates::kPageContentKind) |
                                     GOObjectKindSet(checkdocumentdates::kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkdocumentdates::kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(checkdocumentdates::kWorkflowFlags);
    PublishDefaults();
}

GOVCheckDocumentDates::GOVCheckDocumentDates(const GOVCheckDocumentDates& other) = default;

GOVCheckDocumentDates::~GOVCheckDocumentDates() = default;

// Tests only that something is stored under the key, not that it is a valid date. A date held in
// XMP alone counts for 1 and 4 but not for 2 or 3: 3 needs both places, 4 either one.
bool GOVCheckDocumentDates::IsDatePresent(GODocument& document, const char* key, int32_t readFrom) {
    const GName name(key);
    switch (readFrom) {
    case 0:
        return !document.GetDocumentInfo(name).IsEmpty();
    case 1:
        return !document.GetXMPValues(name).IsEmpty();
    case 2:
        return !document.GetInfoValues(name).IsEmpty();
    case 3:
        return !document.GetInfoValues(name).IsEmpty() && !document.GetXMPValues(name).IsEmpty();
    case 4:
        return !document.GetInfoValues(name).IsEmpty() || !document.GetXMPValues(name).IsEmpty();
    default:
        return false;
    }
}

GOVisitorBase* GOVCheckDocumentDates::Clone() const {
    return new GOVCheckDocumentDates(*this);
}

int32_t GOVCheckDocumentDates::GetVersion() const {
    return checkdocumentdates::kVersion;
}

void GOVCheckDocumentDates::GetName(GString& out) const {
    LookupLocalizedString(checkdocumentdates::kNameMessage, out);
}

void GOVCheckDocumentDates::WriteSettings(const GOTaggedRecord& record) const {
    // Version 1 stands for mode 0 by itself, as ReadSettings sets 0 for it without reading the
    // tag. The other modes need version 2, where the tag is read.
    if (mReadFrom == 0)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteLong(kReadFromTag, mReadFrom);
}

bool GOVCheckDocumentDates::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // A version other than 1 or 2 keeps the present mode.
    if (version == 1)
        mReadFrom = 0;
    else if (version == 2)
        record.ReadLong(kReadFromTag, mReadFrom);
    PublishValues();
    return true;
}

void GOVCheckDocumentDates::PublishDefaults() {
    DeclareSetting(checkdocumentdates::kReadFromKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mReadFrom)));
}

void GOVCheckDocumentDates::PublishValues() {
    SetSetting(checkdocumentdates::kReadFromKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mReadFrom)));
}

void GOVCheckDocumentDates::LoadSettings() {
    // Falls back to mode 0 when no integer is found, rather than keeping the present mode.
    const int32_t* value = GetValueAs<int32_t>(GetSetting(checkdocumentdates::kReadFromKey).Get());
    mReadFrom = value ? *value : 0;
}

void GOVCheckDocumentDates::CheckDocument(GODocument* document) {
    if (!document)
        return;
    // Stands when neither date is found, and also for a mode outside 0 to 4, where no lookup is
    // made.
    int32_t dateType = checkdocumentdates::kBothDates;
    if (mReadFrom >= 0 && mReadFrom <= 4) {
        const bool creation = IsDatePresent(*document, "CreationDate", mReadFrom);
        const bool modification = IsDatePresent(*document, "ModDate", mReadFrom);
        if (creation && modification)
            return;
        // The date logged is the missing one, so finding only CreationDate logs the modification
        // date.
        if (creation)
            dateType = checkdocumentdates::kModificationDate;
        else if (modification)
            dateType = checkdocumentdates::kCreationDate;
    }
    LogOwnStringID(GName("DateType"), dateType);
    SetViolated();
}

void GOVCheckDocumentDates::ConfigurationCreated() {
    SetMessage(checkdocumentdates::kRecordMessage);
    // Keeps the index inside the five entries; mode 3, for example, logs 4311013.
    if (mReadFrom >= 0 && mReadFrom <= 4)
        LogOwnStringIDNoInstance(GName("Location"), checkdocumentdates::kLocationTexts[mReadFrom]);
}

void CreateCheckDocumentDates(GOVisitorRegistration&) {
    Register(new GOVCheckDocumentDates(0));
}
