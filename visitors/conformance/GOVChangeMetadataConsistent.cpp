/*
 * Makes a document's Info dictionary and XMP metadata agree through a single call to
 * GODocument::SynchronizeMetadata, made once for each document visited. The rest carries one flag,
 * whether several authors may stay, between the constructor, the stored record and the named
 * setting. mAllowMultipleAuthors is the value in force; the publish methods copy it to the setting
 * and LoadSettings copies it back.
 */
#include "visitors/conformance/GOVChangeMetadataConsistent.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changemetadataconsistent {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 494450;
const int32_t kRecordMessage = 4310165;
const GBuffer kAllowMultipleAuthorsKey("AllowMultipleAuthors");

} // namespace changemetadataconsistent
} // namespace

GOVChangeMetadataConsistent::GOVChangeMetadataConsistent(bool allowMultipleAuthors)
    : mAllowMultipleAuthors(allowMultipleAuthors) {
    using namespace changemetadataconsistent;
    // The work concerns the document as a whole, so page and soft mask contents are taken out of
    // the strategy and the document kind is added.
    mStrategy.RemoveKinds(GOObjectKindSet(kPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    // Comes after the member is initialised, since the setting is declared with the member's
    // current value.
    PublishDefaults();
}

GOVChangeMetadataConsistent::GOVChangeMetadataConsistent(const GOVChangeMetadataConsistent& other) =
    default;

GOVChangeMetadataConsistent::~GOVChangeMetadataConsistent() = default;

GOVisitorBase* GOVChangeMetadataConsistent::Clone() const {
    return new GOVChangeMetadataConsistent(*this);
}

int32_t GOVChangeMetadataConsistent::GetVersion() const {
    return changemetadataconsistent::kVersion;
}

void GOVChangeMetadataConsistent::GetName(GString& out) const {
    LookupLocalizedString(changemetadataconsistent::kNameMessage, out);
}

void GOVChangeMetadataConsistent::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kAllowMultipleAuthorsTag, mAllowMultipleAuthors);
    // True is also what ReadSettings assumes for a version 1 record, so a record holding true can
    // be listed as version 1 without changing its meaning.
    if (mAllowMultipleAuthors)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

bool GOVChangeMetadataConsistent::ReadSettings(const GOTaggedRecord& record) {
    bool flag = true;
    mAllowMultipleAuthors = true;
    // The flag counts only from version 2 on; older records, and those without the tag, give true.
    if (ReadVersions(record) >= 2 && record.ReadBool(kAllowMultipleAuthorsTag, flag))
        mAllowMultipleAuthors = flag;
    PublishValues();
    return true;
}

void GOVChangeMetadataConsistent::PublishDefaults() {
    DeclareSetting(changemetadataconsistent::kAllowMultipleAuthorsKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mAllowMultipleAuthors)));
}

void GOVChangeMetadataConsistent::PublishValues() {
    SetSetting(changemetadataconsistent::kAllowMultipleAuthorsKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mAllowMultipleAuthors)));
}

void GOVChangeMetadataConsistent::LoadSettings() {
    if (const bool* flag =
            GetValueAs<bool>(GetSetting(changemetadataconsistent::kAllowMultipleAuthorsKey).Get()))
        mAllowMultipleAuthors = *flag;
}

int32_t GOVChangeMetadataConsistent::ChangeDocument(GODocument* document) {
    // No document, or nothing to synchronise, means no change and no report entry.
    if (!document || !document->SynchronizeMetadata(mAllowMultipleAuthors))
        return 0;
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (IsRecordEnabled(own))
        AddInstance(own);
    // The change is returned even when the record is disabled, because the metadata has been
    // altered whether or not it is logged.
    return 3;
}

void GOVChangeMetadataConsistent::ConfigurationCreated() {
    SetMessage(changemetadataconsistent::kRecordMessage);
}

void CreateChangeMetadataConsistent(GOVisitorRegistration&) {
    Register(new GOVChangeMetadataConsistent(true));
}
