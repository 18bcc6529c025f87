/*
 * Compares output intents with the target version and the optional references, and turns the
 * numeric results into report records. ConfigurationCreated must have made the records, keyed by
 * result code, before anything is reported. VisitDocument and VisitPage compute a result and push
 * it on mScopes, ReportScope picks the one that decides, and the leave methods pop it again.
 * PDF/X-6 and PDF/X-6p report from CheckPage, the other versions from CheckDocument. mAnyReference
 * outlives the stack entries, because EndOfDocument needs it for PDF/X-6p. The settings sit in
 * mIntent, which publishes, loads, reads and writes them.
 */
#include "visitors/output/GOVCheckPDFXOutputIntent.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/colour/GCOutputConditions.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/resources/GOOutputIntent.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVOutputConditionChoice.h"
#include "visitors/output/GOVOutputIntentSettings.h"
#include "visitors/services/GOPDFXOutputIntents.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {
namespace checkpdfxoutputintent {

const int32_t kClassVersion = 8;
const uint32_t kGOVCheckPDFXOutputIntentWorkflowFlags = 0xE3FE0000;
const int32_t kGOVCheckPDFXOutputIntentNameMessage = 492638;
const int32_t kGOVCheckPDFXOutputIntentPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kDocumentKind = 2;
const int32_t kVersionTextBase = 4309556;
const int32_t kPDFX6Text = 4312950;
const int32_t kPDFX6pText = 4312951;
const int32_t kUnnamedCharacterizationMessage = 4310106;
const int32_t kNamedCharacterizationMessage = 4310527;
const int32_t kProfileMessage = 4308520;
const int32_t kOtherProfileMessage = 4308518;
const int32_t kSameNameProfileMessage = 4310975;
const int32_t kCharacterizationMessage = 4308521;
const int32_t kOtherCharacterizationMessage = 4308519;

struct CodeMessage {
    int32_t code;
    int32_t message;
    // When true, the record also gets the PDFXVersion constant, provided IntentCheckVersionTextID
    // has a text for the target version.
    bool namesVersion;
};

// The records of the result codes whose message does not depend on the settings.
const CodeMessage kCodeMessages[] = {
    {2, 4309856, true},
    {3, 4309857, false},
    {4, 4309858, false},
    {8, 4309860, false},
    {9, 4309861, false},
    {10, 4310109, false},
    {11, 4309925, false},
    {12, 4310110, true},
    {13, 4310111, true},
    {14, 4310112, true},
    {15, 4310113, false},
    {18, 4310116, false},
    {19, 4308565, false},
    {20, 4310976, true},
    {GOVCheckPDFXOutputIntent::kNoReferenceCode, 4310977, true},
};

// The texts for 0 to 7 are consecutive, so version 3 gives 4309556 + 3 = 4309559. Those for 8 and
// 9 lie outside that run and are picked one by one. A result of 0 means no text, and
// ConfigurationCreated then leaves the PDFXVersion constant out.
int32_t IntentCheckVersionTextID(int32_t version) {
    if (version >= 0 && version <= 7)
        return kVersionTextBase + version;
    if (version == 8)
        return kPDFX6Text;
    if (version == 9)
        return kPDFX6pText;
    return 0;
}

} // namespace checkpdfxoutputintent
} // namespace

// The choice's texts are written by the shared writer: the tags must be its tags.
static_assert(GOVCheckPDFXOutputIntent::kIdentifierTag == outputconditionchoice::kIdentifierTag &&
                  GOVCheckPDFXOutputIntent::kConditionTag == outputconditionchoice::kConditionTag &&
                  GOVCheckPDFXOutputIntent::kInfoTag == outputconditionchoice::kInfoTag &&
                  GOVCheckPDFXOutputIntent::kRegistryNameTag ==
                      outputconditionchoice::kRegistryNameTag &&
                  GOVCheckPDFXOutputIntent::kColorSpaceTag == outputconditionchoice::kColorSpaceTag,
              "the output-condition texts are stored under the shared tags");

GOVCheckPDFXOutputIntent::GOVCheckPDFXOutputIntent(int32_t version, bool checkRegistration,
                                                   bool checkProfile, const GString& identifier,
                                                   const GString& registryName,
                                                   const GString& colorSpace,
                                                   const GOColorSpec& iccColor)
    : mIntent(version, checkRegistration, checkProfile, identifier, registryName, colorSpace,
              iccColor, kCustomIndex),
      mAnyReference(false), mNamedCharacterization(nullptr), mSameNameProfile(nullptr) {
    using namespace checkpdfxoutputintent;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kGOVCheckPDFXOutputIntentPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kGOVCheckPDFXOutputIntentWorkflowFlags);
    SetSubID(0);
    // The initializer list has already filled mIntent, so the constructor's arguments become the
    // published defaults.
    PublishDefaults();
}

// Both bases are named because a base left out of a hand-written copy constructor would be
// default-constructed, losing the PDF/X state. The record pointers are not taken over: the copy
// starts with an empty mRecords and null pointers until its own ConfigurationCreated runs.
GOVCheckPDFXOutputIntent::GOVCheckPDFXOutputIntent(const GOVCheckPDFXOutputIntent& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other), mIntent(other.mIntent),
      mAnyReference(false), mNamedCharacterization(nullptr), mSameNameProfile(nullptr) {}

GOVCheckPDFXOutputIntent::~GOVCheckPDFXOutputIntent() = default;

GOVisitorBase* GOVCheckPDFXOutputIntent::Clone() const {
    return new GOVCheckPDFXOutputIntent(*this);
}

int32_t GOVCheckPDFXOutputIntent::GetVersion() const {
    return checkpdfxoutputintent::kClassVersion;
}

void GOVCheckPDFXOutputIntent::GetName(GString& out) const {
    LookupLocalizedString(checkpdfxoutputintent::kGOVCheckPDFXOutputIntentNameMessage, out);
}

void GOVCheckPDFXOutputIntent::GetDescription(GString& out) const {
    GetName(out);
}

GString GOVCheckPDFXOutputIntent::ChoiceIdentifier() const {
    return IndexedMessageText(mIntent.mRegistryIndex, mIntent.mCustomIdentifier,
                              kGCOutputConditionIdentifierBase);
}

GString GOVCheckPDFXOutputIntent::ChoiceRegistryName() const {
    return IndexedMessageText(mIntent.mRegistryIndex, mIntent.mCustomRegistryName,
                              kGCOutputConditionRegistryNameBase);
}

// The identifier and registry name are resolved through the registry index, while the colour space
// is passed as stored. The text in why is written only on failure.
bool GOVCheckPDFXOutputIntent::Validate(GString& why) const {
    if (GOPDFXSupport::ValidateOutputIntentChoice(mIntent.mTargetVersion,
                                                  mIntent.mCheckRegistration, ChoiceIdentifier(),
                                                  ChoiceRegistryName(), mIntent.mCustomColorSpace,
                                                  mIntent.mCheckProfile, mIntent.mProfileInfo))
        return true;
    why = GString("Line %1: ICC profile incompatible with %2");
    why.ReplaceArgs(GString("%1"), GOPDFXSupport::VersionName(mIntent.mTargetVersion));
    return false;
}

// Decides both who pushes a page scope and who reports, so the target version must stay the same
// throughout a run.
bool GOVCheckPDFXOutputIntent::PerPage() const {
    return mIntent.mTargetVersion == GOPDFXSupport::kPDFX6 ||
           mIntent.mTargetVersion == GOPDFXSupport::kPDFX6p;
}

// A run that stopped between a visit and its leave would leave scopes behind, and ReportScope
// would then take an old document's scope at the front for the current one.
void GOVCheckPDFXOutputIntent::PrepareRun() {
    mAnyReference = false;
    mScopes.clear();
    GOVDefaultCheck::PrepareRun();
}

// Pushes a scope even for a null document, with code 0 and no texts, so that the pop in
// LeaveDocument always has its partner. The document's scope is the first one on the stack, which
// ReportScope relies on.
void GOVCheckPDFXOutputIntent::VisitDocument(GODocument* document) {
    OutputIntentScope scope;
    if (document != nullptr) {
        scope.code = GOPDFXSupport::CheckDocumentOutputIntent(
            *document, mIntent.mTargetVersion, mIntent.mCheckRegistration, mIntent.mRegistryIndex,
            mIntent.mCustomIdentifier, mIntent.mCustomRegistryName, mIntent.mCheckProfile,
            mIntent.mProfileInfo, &scope.description);
        int32_t status = 0;
        if (GOOutputIntent* intent = GOPDFXSupport::FindDocumentOutputIntent(
                *document, mIntent.mTargetVersion, status)) {
            // Stays empty when no intent is found; a code 7 is then reported with the record that
            // names no characterization.
            intent->GetOutputConditionIdentifier(scope.identifier);
            scope.hasReference = intent->HasDestOutputProfileRef();
        }
    }
    // Gathered here because the scope itself is popped before the run is over.
    mAnyReference = mAnyReference || scope.hasReference;
    mScopes.push_back(scope);
    GOVDefaultCheck::VisitDocument(document);
}

void GOVCheckPDFXOutputIntent::VisitPage(GOPage* page) {
    // For other versions no page scope is pushed, and LeavePage must pop none.
    if (PerPage()) {
        OutputIntentScope scope;
        if (page != nullptr) {
            scope.code = GOPDFXSupport::CheckPageOutputIntent(
                *page, mIntent.mTargetVersion, mIntent.mCheckRegistration, mIntent.mRegistryIndex,
                mIntent.mCustomIdentifier, mIntent.mCustomRegistryName, mIntent.mCheckProfile,
                mIntent.mProfileInfo, &scope.description);
            int32_t status = 0;
            if (GOOutputIntent* intent =
                    GOPDFXSupport::FindPageOutputIntent(*page, mIntent.mTargetVersion, status)) {
                intent->GetOutputConditionIdentifier(scope.identifier);
                scope.hasReference = intent->HasDestOutputProfileRef();
            }
        }
        mAnyReference = mAnyReference || scope.hasReference;
        mScopes.push_back(scope);
    }
    GOVDefaultCheck::VisitPage(page);
}

void GOVCheckPDFXOutputIntent::LeavePage(GOPage* page) {
    GOVDefaultCheck::LeavePage(page);
    // Repeats the condition of VisitPage. Without PerPage() here, leaving the first page of a
    // document judged as a whole would pop the document's own scope.
    if (PerPage() && !mScopes.empty())
        mScopes.pop_back();
}

void GOVCheckPDFXOutputIntent::LeaveDocument(GODocument* document) {
    GOVDefaultCheck::LeaveDocument(document);
    if (!mScopes.empty())
        mScopes.pop_back();
}

// CheckDocument and CheckPage exclude each other through PerPage. With per-page versions the
// document's result is not reported on its own but serves as the fallback for pages, so a failing
// document intent is reported again at each checked page that has none.
void GOVCheckPDFXOutputIntent::CheckDocument(GODocument*) {
    if (!PerPage())
        ReportScope();
}

void GOVCheckPDFXOutputIntent::CheckPage(GOPage*) {
    if (PerPage())
        ReportScope();
}

void GOVCheckPDFXOutputIntent::EndOfDocument(GODocument* document) {
    // One page or document intent with a profile reference anywhere in the run is enough to
    // suppress this finding. Code 21 lies outside the range ReportScope accepts, so it is reported
    // only from here.
    if (mIntent.mTargetVersion == GOPDFXSupport::kPDFX6p && !mAnyReference) {
        AddInstance(GetCodeConfiguration(kNoReferenceCode));
        SetViolated();
    }
    GOVDefaultCheck::EndOfDocument(document);
}

// Searches from the innermost scope outwards for a code other than 1. With document code 17 and
// page code 1, the page is reported with 17; with page code 0 the search stops at the page and
// nothing is reported, whatever the document's code is. If both are 1, the pointer keeps its start
// value, the document's scope, and code 1 is reported.
void GOVCheckPDFXOutputIntent::ReportScope() {
    if (mScopes.empty())
        return;
    // A page without an intent of its own is judged by the document's.
    const OutputIntentScope* scope = &mScopes.front();
    for (auto it = mScopes.rbegin(); it != mScopes.rend(); ++it)
        if (it->code != 1) {
            scope = &*it;
            break;
        }
    const int32_t code = scope->code;
    // Code 0 ends here, before SetViolated, so it leaves the PDF/X state untouched.
    if (code < 1 || code > 20)
        return;
    GrRecordConfiguration* configuration = GetCodeConfiguration(code);
    // Codes 7 and 17 have two records each. Code 7 takes the named one when the intent has an
    // identifier, which differs from finding to finding and is therefore added as a value here
    // instead of as a record constant.
    if (code == 7 && !scope->identifier.IsEmpty()) {
        configuration = mNamedCharacterization;
        AddInstance(configuration);
        if (configuration != nullptr)
            AddValue(configuration, GName("CharacterizationName"),
                     GrValueRef(new GrValueString(scope->identifier)));
    } else if (code == 17 && !scope->description.IsEmpty() && mIntent.mProfileInfo.valid &&
               scope->description == mIntent.mProfileInfo.description &&
               mSameNameProfile != nullptr) {
        // The profile failed although its description equals that of the reference, so the
        // ordinary record, which quotes the reference's name, would not tell the two apart.
        AddInstance(mSameNameProfile);
    } else {
        AddInstance(configuration);
    }
    SetViolated();
}

// Looks up with find, so asking for a code without a record, such as 5 or 6, gives null and adds
// no entry to the map.
GrRecordConfiguration* GOVCheckPDFXOutputIntent::GetCodeConfiguration(int32_t code) const {
    const auto found = mRecords.find(code);
    return found != mRecords.end() ? found->second : nullptr;
}

void GOVCheckPDFXOutputIntent::ConfigurationCreated() {
    using namespace checkpdfxoutputintent;
    // Drops the pointers only; the records themselves belong to the report database.
    mRecords.clear();
    const int32_t versionText = IntentCheckVersionTextID(mIntent.mTargetVersion);
    auto make = [&](int32_t message, bool namesVersion) {
        GrRecordConfiguration* configuration = CreateDefaultRecordConfiguration(GetSeverity());
        if (configuration == nullptr)
            return configuration;
        SetRecordMessage(configuration, message);
        if (namesVersion && versionText != 0)
            SetRecordConstant(configuration, GName("PDFXVersion"),
                              new GrValueStringID(versionText));
        return configuration;
    };
    // For a PDF/A target, code 1 has a message of its own and carries no PDFXVersion constant.
    const bool pdfa = GOPDFXSupport::IsPDFAVersion(mIntent.mTargetVersion);
    mRecords[1] = make(pdfa ? 4310115 : 4309855, !pdfa);
    for (const CodeMessage& c : kCodeMessages)
        mRecords[c.code] = make(c.message, c.namesVersion);
    // Code 7 quotes the registry's address after the table's text.
    GString registry(kICCRegistryName);
    // A null slot stands for the entry of code 7 in mRecords; the other record goes to
    // mNamedCharacterization. Both texts are put together as table text, registry address and
    // closing parenthesis, so the table's text must stop just before the address.
    for (const auto& [message, slot] :
         {std::pair<int32_t, GrRecordConfiguration**>{kUnnamedCharacterizationMessage, nullptr},
          {kNamedCharacterizationMessage, &mNamedCharacterization}}) {
        GrRecordConfiguration* configuration = make(message, false);
        if (configuration != nullptr) {
            GString text;
            LookupLocalizedString(message, text);
            text += registry;
            text += GString(")");
            SetRecordCustomText(configuration, GBuffer("enUS"), text);
        }
        if (slot != nullptr)
            *slot = configuration;
        else
            mRecords[7] = configuration;
    }
    // An invalid profile and a valid one without description are treated alike: code 17 gets the
    // message without a reference name, and mSameNameProfile stays null, which ReportScope checks
    // before using it.
    const GString profileName =
        mIntent.mProfileInfo.valid ? mIntent.mProfileInfo.description : GString();
    const GString& standard = mIntent.mCustomIdentifier;
    mSameNameProfile = nullptr;
    if (profileName.IsEmpty()) {
        mRecords[17] = make(kProfileMessage, false);
    } else {
        mRecords[17] = make(kOtherProfileMessage, false);
        mSameNameProfile = make(kSameNameProfileMessage, false);
        // Both records quote the same reference name, since ReportScope chooses between them only
        // when the finding is made.
        for (GrRecordConfiguration* configuration : {mRecords[17], mSameNameProfile})
            if (configuration != nullptr)
                SetRecordConstant(configuration, GName("ReferenceICCProfile"),
                                  new GrValueString(profileName));
    }
    // Code 16 follows the same pattern: the reference is quoted only when there is a name to
    // quote.
    if (standard.IsEmpty()) {
        mRecords[16] = make(kCharacterizationMessage, false);
    } else {
        mRecords[16] = make(kOtherCharacterizationMessage, false);
        if (mRecords[16] != nullptr)
            SetRecordConstant(mRecords[16], GName("ReferenceStandard"),
                              new GrValueString(standard));
    }
}

// Differs from PublishValues only in the last argument; the key order must be the same in both.
void GOVCheckPDFXOutputIntent::PublishDefaults() {
    mIntent.Publish(*this, GOVOutputIntentSettings::KeyOrder::kIndexFirst, true);
}

void GOVCheckPDFXOutputIntent::PublishValues() {
    mIntent.Publish(*this, GOVOutputIntentSettings::KeyOrder::kIndexFirst, false);
}

void GOVCheckPDFXOutputIntent::LoadSettings() {
    mIntent.Load(*this);
}

void GOVCheckPDFXOutputIntent::WriteSettings(const GOTaggedRecord& record) const {
    mIntent.WriteProfile(record, GetID());
    record.WriteLong(kIndexTag, mIntent.mRegistryIndex);
    mIntent.Write(record, 5);
}

bool GOVCheckPDFXOutputIntent::ReadSettings(const GOTaggedRecord& record) {
    // Must come before Read, or it would wipe out what was just read.
    mIntent.ResetForRead();
    mIntent.Read(record, ReadVersions(record), kCustomIndex, false);
    // Brings the published settings in line with mIntent, which Read has changed; otherwise they
    // would still show the earlier values.
    PublishValues();
    return true;
}

void CreateCheckPDFXOutputIntent(GOVisitorRegistration&) {
    Register(new GOVCheckPDFXOutputIntent(GOPDFXSupport::kPDFX32002, false, false, GString(),
                                          GString(), GString(), GOColorSpec()));
}
