/*
 * Counts the file specifications that match a chosen type and embedding state and hands the number
 * to the shared count report. The pair is kept in two members and mirrored in two published
 * settings; records carry it in one of two layouts, and the version list says which. EndOfDocument
 * starts a new walker with the current pair for each document, and ConfigurationCreated picks the
 * message and texts from the same pair, as it stands at that moment.
 */
#include "visitors/conformance/GOVCheckFileSpecs.h"

#include "core/containers/GTable.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "visitors/conformance/GOVOccurrenceCountReport.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVCheckFileSpecs.h"

namespace {
namespace checkfilespecs {

// Also written into the version list by WriteSettings, while ReadSettings compares with a literal
// 2: raising this number alone would make new records match neither branch there.
const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 433255;
const int32_t kStateMessage = 4310354;
const int32_t kEitherStateMessage = 4310355;
const int32_t kEmbeddedMessage = 4310356;
const int32_t kNotEmbeddedMessage = 4310357;
const int32_t kURLSpecsMessage = 4310360;
const int32_t kFileSpecsMessage = 4310361;
const GBuffer kTypeKey("FileSpecTypes");
const GBuffer kStateKey("EmbeddedState");

// The combinations that version 1 stored as one number.
struct OldForm {
    int32_t number;
    int32_t type;
    int32_t state;
};
// Looked up in both directions: the pair (1, 2) is written as 4, and a 4 read from a version 1
// record gives type 1 and state 2.
const OldForm kOldForms[] = {{1, 0, 0}, {2, 0, 1}, {4, 1, 2}};

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace checkfilespecs
} // namespace

GOVCheckFileSpecs::GOVCheckFileSpecs(int32_t fileSpecType, int32_t embeddedState)
    : mFileSpecType(fileSpecType), mEmbeddedState(embeddedState) {
    using namespace checkfilespecs;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

GOVCheckFileSpecs::GOVCheckFileSpecs(const GOVCheckFileSpecs& other) = default;

GOVCheckFileSpecs::~GOVCheckFileSpecs() = default;

GOVisitorBase* GOVCheckFileSpecs::Clone() const {
    return new GOVCheckFileSpecs(*this);
}

int32_t GOVCheckFileSpecs::GetVersion() const {
    return checkfilespecs::kVersion;
}

void GOVCheckFileSpecs::GetName(GString& out) const {
    LookupLocalizedString(checkfilespecs::kNameMessage, out);
}

void GOVCheckFileSpecs::WriteSettings(const GOTaggedRecord& record) const {
    using namespace checkfilespecs;
    // A pair listed in kOldForms goes out as one number. (0, 2) is not listed, so it is written as
    // type 0 and state 2 under version 2.
    for (const OldForm& form : kOldForms) {
        if (form.type == mFileSpecType && form.state == mEmbeddedState) {
            record.WriteLong(kTypeTag, form.number);
            record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
            return;
        }
    }
    record.WriteLong(kTypeTag, mFileSpecType);
    record.WriteLong(kStateTag, mEmbeddedState);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{kVersion});
}

bool GOVCheckFileSpecs::ReadSettings(const GOTaggedRecord& record) {
    using namespace checkfilespecs;
    // The version has to be known first, because kTypeTag has two meanings: a 1 stands for type 0
    // and state 0 in version 1, but for type 1 in version 2.
    const int32_t version = ReadVersions(record);
    if (version == 1) {
        int32_t number = 0;
        if (record.ReadLong(kTypeTag, number)) {
            for (const OldForm& form : kOldForms) {
                // A number without an entry, such as 3, changes neither member; the same holds for
                // a version other than 1 and 2.
                if (form.number == number) {
                    mFileSpecType = form.type;
                    mEmbeddedState = form.state;
                }
            }
        }
    } else if (version == 2) {
        // Cleared first so that no earlier value is left behind if a read does not fill its
        // member.
        mFileSpecType = 0;
        mEmbeddedState = 0;
        record.ReadLong(kTypeTag, mFileSpecType);
        record.ReadLong(kStateTag, mEmbeddedState);
    }
    PublishValues();
    return true;
}

void GOVCheckFileSpecs::PublishDefaults() {
    using namespace checkfilespecs;
    DeclareSetting(kTypeKey, LongValue(mFileSpecType));
    DeclareSetting(kStateKey, LongValue(mEmbeddedState));
}

void GOVCheckFileSpecs::PublishValues() {
    using namespace checkfilespecs;
    SetSetting(kTypeKey, LongValue(mFileSpecType));
    SetSetting(kStateKey, LongValue(mEmbeddedState));
}

void GOVCheckFileSpecs::LoadSettings() {
    using namespace checkfilespecs;
    const int32_t* type = GetValueAs<int32_t>(GetSetting(kTypeKey).Get());
    // A missing value resets the member to 0 here, whereas an unmatched number in ReadSettings
    // leaves it alone.
    mFileSpecType = type ? *type : 0;
    const int32_t* state = GetValueAs<int32_t>(GetSetting(kStateKey).Get());
    mEmbeddedState = state ? *state : 0;
}

void GOVCheckFileSpecs::EndOfDocument(GODocument* document) {
    if (!document)
        return;
    // A stop the user asked for ends the hook here.
    const GProgressSection section(0);
    GAVCheckFileSpecs walker(mFileSpecType, mEmbeddedState);
    RunDeepWalk(walker, document->GetPDFDoc().GetRoot());
    occurrencecountreport::ReportCount(*this, *this, GName("Occurrences"), walker.GetCount());
}

void GOVCheckFileSpecs::ConfigurationCreated() {
    using namespace checkfilespecs;
    // State 2 has a message of its own and gets no EmbeddedState text. With the defaults (0, 0),
    // kStateMessage goes together with kEmbeddedMessage and kFileSpecsMessage.
    SetMessage(mEmbeddedState == 2 ? kEitherStateMessage : kStateMessage);
    if (mEmbeddedState == 0 || mEmbeddedState == 1)
        LogOwnStringIDNoInstance(GName("EmbeddedState"),
                                 mEmbeddedState == 0 ? kEmbeddedMessage : kNotEmbeddedMessage);
    if (mFileSpecType == 0 || mFileSpecType == 1)
        LogOwnStringIDNoInstance(GName("FileSpecType"),
                                 mFileSpecType == 0 ? kFileSpecsMessage : kURLSpecsMessage);
}

void CreateCheckFileSpecs(GOVisitorRegistration&) {
    Register(new GOVCheckFileSpecs(0, 0));
}
