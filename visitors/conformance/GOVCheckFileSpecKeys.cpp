/*
 * Gathers key names in a deep walk from the catalog and reports them together in one finding,
 * under a message chosen by the criterion. The criterion lives in mCriterion and is mirrored in
 * the published setting: ReadSettings fills the member and publishes it, LoadSettings takes it
 * back from the setting. ConfigurationCreated makes one record configuration per criterion, and
 * EndOfDocument relies on these being there when it picks the one that fits.
 */
#include "visitors/conformance/GOVCheckFileSpecKeys.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueTable.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVCheckFileSpecKeys.h"

namespace {
namespace checkfilespeckeys {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0xFFFFFFFF;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 473760;
const int32_t kMissingKeysMessage = 4310870;
const int32_t kPDF20KeysMessage = 4310871;
const GBuffer kCriteriaKey("CheckCriteria");

// Wraps the criterion as its enum type, not as int32_t; LoadSettings asks GetValueAs for that same
// type, so the two have to change together.
GSharedObject<GValueImp> CriterionValue(GOCheckFileSpecEnums::CheckCriteria criterion) {
    return GSharedObject<GValueImp>(
        new GConcreteValueImp<GOCheckFileSpecEnums::CheckCriteria>(criterion));
}

} // namespace checkfilespeckeys
} // namespace

// The configuration pointers stay null until ConfigurationCreated runs. mCriterion is set up front
// because PublishDefaults declares the setting from it.
GOVCheckFileSpecKeys::GOVCheckFileSpecKeys(GOCheckFileSpecEnums::CheckCriteria criterion)
    : mCriterion(criterion), mMissingKeys(nullptr), mPDF20Keys(nullptr) {
    using namespace checkfilespeckeys;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(2);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

// Copies the two configuration pointers as they are, so a clone points to the configurations of
// its source until its own ConfigurationCreated replaces them.
GOVCheckFileSpecKeys::GOVCheckFileSpecKeys(const GOVCheckFileSpecKeys& other) = default;

GOVCheckFileSpecKeys::~GOVCheckFileSpecKeys() = default;

GOVisitorBase* GOVCheckFileSpecKeys::Clone() const {
    return new GOVCheckFileSpecKeys(*this);
}

int32_t GOVCheckFileSpecKeys::GetVersion() const {
    return checkfilespeckeys::kVersion;
}

void GOVCheckFileSpecKeys::GetName(GString& out) const {
    LookupLocalizedString(checkfilespeckeys::kNameMessage, out);
}

void GOVCheckFileSpecKeys::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kCriterionTag, mCriterion);
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{mCriterion == GOCheckFileSpecEnums::kPDF20Keys ? 2 : 1});
}

bool GOVCheckFileSpecKeys::ReadSettings(const GOTaggedRecord& record) {
    int32_t criterion = 0;
    // Only version 2 makes the tag count; with version 1, which WriteSettings uses for each
    // criterion but the PDF 2.0 keys, the value stays 0.
    if (ReadVersions(record) == 2)
        record.ReadLong(kCriterionTag, criterion);
    mCriterion = GOCheckFileSpecEnums::CheckCriteria(criterion);
    PublishValues();
    return true;
}

void GOVCheckFileSpecKeys::PublishDefaults() {
    DeclareSetting(checkfilespeckeys::kCriteriaKey, checkfilespeckeys::CriterionValue(mCriterion));
}

void GOVCheckFileSpecKeys::PublishValues() {
    SetSetting(checkfilespeckeys::kCriteriaKey, checkfilespeckeys::CriterionValue(mCriterion));
}

void GOVCheckFileSpecKeys::LoadSettings() {
    // When GetValueAs finds no value of this type, the criterion stays as it was.
    if (const auto* criterion = GetValueAs<GOCheckFileSpecEnums::CheckCriteria>(
            GetSetting(checkfilespeckeys::kCriteriaKey).Get()))
        mCriterion = *criterion;
}

// Gives null for a criterion outside the two known ones, and also for a known one whose
// configuration was not created.
GrRecordConfiguration* GOVCheckFileSpecKeys::GetConfiguration(int32_t criterion) const {
    if (criterion == GOCheckFileSpecEnums::kMissingKeys)
        return mMissingKeys;
    if (criterion == GOCheckFileSpecEnums::kPDF20Keys)
        return mPDF20Keys;
    return nullptr;
}

void GOVCheckFileSpecKeys::EndOfDocument(GODocument* document) {
    if (!document)
        return;
    // A stop the user asked for ends the hook here.
    const GProgressSection section(0);
    GTable<GString> keys;
    GAVCheckFileSpecKeys walker(mCriterion, keys);
    RunDeepWalk(walker, document->GetPDFDoc().GetRoot());
    // An empty table means there is nothing to report. The criterion test keeps an unknown number,
    // which a record can bring in, from raising a violation.
    if (keys.GetCount() == 0 || (mCriterion != GOCheckFileSpecEnums::kMissingKeys &&
                                 mCriterion != GOCheckFileSpecEnums::kPDF20Keys))
        return;
    GrRecordConfiguration* configuration = GetConfiguration(mCriterion);
    if (IsRecordEnabled(configuration)) {
        AddInstance(configuration);
        const GName key("Keys");
        if (IsKeyEnabled(configuration, key)) {
            const GSharedObject<GrValueTable> table(new GrValueTable);
            for (int32_t i = 0; i < keys.GetCount(); ++i)
                table->Append(new GrValueBuffer(keys[i].Encode(GUtf8EncodingGet())));
            AddValue(configuration, key, GrValueRef(table.Get()));
        }
    }
    // Set whether or not the record is enabled: switching the record off drops the details of the
    // finding, not the violation.
    SetViolated();
}

void GOVCheckFileSpecKeys::ConfigurationCreated() {
    using namespace checkfilespeckeys;
    // Both configurations are made whichever criterion is set, so GetConfiguration can serve
    // either one; a failed creation leaves null and gets no message.
    mMissingKeys = CreateDefaultRecordConfiguration(GetSeverity());
    if (mMissingKeys)
        SetRecordMessage(mMissingKeys, kMissingKeysMessage);
    mPDF20Keys = CreateDefaultRecordConfiguration(GetSeverity());
    if (mPDF20Keys)
        SetRecordMessage(mPDF20Keys, kPDF20KeysMessage);
}

void CreateCheckFileSpecKeys(GOVisitorRegistration&) {
    Register(new GOVCheckFileSpecKeys(GOCheckFileSpecEnums::kMissingKeys));
}
