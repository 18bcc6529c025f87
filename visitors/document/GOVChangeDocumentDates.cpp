/*
 * Gives a document its CreationDate and ModDate entries when the chosen source lacks them. The
 * constructor fixes one date text, Clone carries it along, and ChangeDocument writes it for each
 * key that IsDateMissing reports. The source number mReadFrom travels through the tagged record in
 * WriteSettings and ReadSettings, and through the named setting in PublishValues and LoadSettings.
 * After the setting is altered, LoadSettings has to run before ChangeDocument sees the new number.
 */
#include "visitors/document/GOVChangeDocumentDates.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GDate.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changedocumentdates {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0x120000;
const int32_t kDocumentKind = 2;
const int32_t kNameMessage = 405085;
const int32_t kRecordMessage = 4309750;
const int32_t kCreationDate = 4309412;
const int32_t kModificationDate = 4309413;
const int32_t kBothDates = 4309414;
const GBuffer kReadFromKey("ReadFrom");

} // namespace changedocumentdates
} // namespace

GOVChangeDocumentDates::GOVChangeDocumentDates(int32_t readFrom)
    : mReadFrom(readFrom), mCreationAdded(false), mModificationAdded(false) {
    GDate(true).ToPDFString(mDateText);
    mStrategy.AddKinds(GOObjectKindSet(changedocumentdates::kDocumentKind));
    SetID(kVisitorID);
    SetFlags(changedocumentdates::kWorkflowFlags);
    // Called from the constructor, this resolves to the class's own PublishDefaults and declares
    // the setting with the readFrom just stored.
    PublishDefaults();
}

GOVChangeDocumentDates::GOVChangeDocumentDates(const GOVChangeDocumentDates& other) = default;

GOVChangeDocumentDates::~GOVChangeDocumentDates() = default;

bool GOVChangeDocumentDates::IsDateMissing(GODocument& document, const char* key,
                                           int32_t readFrom) {
    const GName name(key);
    switch (readFrom) {
    case 0:
        return document.GetDocumentInfo(name).IsEmpty();
    case 1:
        return document.GetXMPValues(name).IsEmpty();
    case 2:
        return document.GetInfoValues(name).IsEmpty();
    case 3:
        return document.GetInfoValues(name).IsEmpty() && document.GetXMPValues(name).IsEmpty();
    case 4:
        // An entry held in one place only still counts as lacking: with a CreationDate in Info but
        // none in XMP, 4 gives true where 3 gives false.
        return document.GetInfoValues(name).IsEmpty() || document.GetXMPValues(name).IsEmpty();
    default:
        return false;
    }
}

GOVisitorBase* GOVChangeDocumentDates::Clone() const {
    return new GOVChangeDocumentDates(*this);
}

int32_t GOVChangeDocumentDates::GetVersion() const {
    return changedocumentdates::kVersion;
}

void GOVChangeDocumentDates::GetName(GString& out) const {
    LookupLocalizedString(changedocumentdates::kNameMessage, out);
}

void GOVChangeDocumentDates::WriteSettings(const GOTaggedRecord& record) const {
    // Source 4 is what ReadSettings falls back to, so no number is written for it. The record gets
    // version 1 instead, for which the reader leaves the tag alone.
    if (mReadFrom == 4) {
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    record.WriteLong(kReadFromTag, mReadFrom);
}

bool GOVChangeDocumentDates::ReadSettings(const GOTaggedRecord& record) {
    // Set before the read, so that a record of a version other than 2 ends with 4 and not with the
    // number held earlier.
    mReadFrom = 4;
    if (ReadVersions(record) == 2)
        record.ReadLong(kReadFromTag, mReadFrom);
    PublishValues();
    return true;
}

void GOVChangeDocumentDates::PublishDefaults() {
    DeclareSetting(changedocumentdates::kReadFromKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mReadFrom)));
}

void GOVChangeDocumentDates::PublishValues() {
    SetSetting(changedocumentdates::kReadFromKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mReadFrom)));
}

void GOVChangeDocumentDates::LoadSettings() {
    const int32_t* value = GetValueAs<int32_t>(GetSetting(changedocumentdates::kReadFromKey).Get());
    // An absent setting gives 0, not the 4 that ReadSettings starts from.
    mReadFrom = value ? *value : 0;
}

int32_t GOVChangeDocumentDates::ChangeDocument(GODocument* document) {
    // Cleared ahead of the early return, so that the two getters describe the latest call even
    // when it did nothing.
    mCreationAdded = false;
    mModificationAdded = false;
    if (!document || mReadFrom < 0 || mReadFrom > 4)
        return 0;
    // Both tests run before the first write, so setting CreationDate cannot influence the answer
    // for ModDate.
    const bool addCreation = IsDateMissing(*document, "CreationDate", mReadFrom);
    const bool addModification = IsDateMissing(*document, "ModDate", mReadFrom);
    const GString date(mDateText, GAsciiEncodingGet(), false);
    if (addCreation) {
        document->SetDocumentInfo(GName("CreationDate"), date);
        mCreationAdded = true;
    }
    if (addModification) {
        document->SetDocumentInfo(GName("ModDate"), date);
        mModificationAdded = true;
    }
    if (!mCreationAdded && !mModificationAdded)
        return 0;
    // At least one flag is set here, so the last branch means the modification date alone.
    const int32_t dateType = mCreationAdded && mModificationAdded ? changedocumentdates::kBothDates
                             : mCreationAdded ? changedocumentdates::kCreationDate
                                              : changedocumentdates::kModificationDate;
    LogOwnStringID(GName("DateType"), dateType);
    LogOwnBuffer(GName("ChangedDate"), mDateText);
    return 3;
}

void GOVChangeDocumentDates::ConfigurationCreated() {
    SetMessage(changedocumentdates::kRecordMessage);
}

void CreateChangeDocumentDates(GOVisitorRegistration&) {
    Register(new GOVChangeDocumentDates(4));
}
