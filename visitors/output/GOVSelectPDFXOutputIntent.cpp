/*
 * Judges the output intent of a document, and for some versions of each page as well, and turns
 * the result codes of GOPDFXSupport into a select's answer. SelectDocument and SelectPage push a
 * code on mCodes, Answer reads that stack from the top, and the two leave methods take the answer
 * first and then pop. Entering and leaving must therefore stay paired, with the target version
 * unchanged in between. All settings live in mIntent, which also publishes, loads, writes and
 * reads them.
 */
#include "visitors/output/GOVSelectPDFXOutputIntent.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCOutputConditions.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpecValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVOutputConditionChoice.h"
#include "visitors/output/GOVOutputIntentSettings.h"
#include "visitors/services/GOPDFXOutputIntents.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {
namespace selectpdfxoutputintent {

const int32_t kClassVersion = 8;
const uint32_t kGOVSelectPDFXOutputIntentWorkflowFlags = 0xE3FE0000;
const int32_t kGOVSelectPDFXOutputIntentSubID = 2;
const int32_t kGOVSelectPDFXOutputIntentNameMessage = 492646;

} // namespace selectpdfxoutputintent
} // namespace

// The choice's texts are written by the shared writer: the tags must be its tags.
static_assert(
    GOVSelectPDFXOutputIntent::kIdentifierTag == outputconditionchoice::kIdentifierTag &&
        GOVSelectPDFXOutputIntent::kConditionTag == outputconditionchoice::kConditionTag &&
        GOVSelectPDFXOutputIntent::kInfoTag == outputconditionchoice::kInfoTag &&
        GOVSelectPDFXOutputIntent::kRegistryNameTag == outputconditionchoice::kRegistryNameTag &&
        GOVSelectPDFXOutputIntent::kColorSpaceTag == outputconditionchoice::kColorSpaceTag,
    "the output-condition texts are stored under the shared tags");

// mIntent must be complete before the body runs, because PublishDefaults passes its values on.
// kCustomIndex is the same index that ReadSettings hands to Read.
GOVSelectPDFXOutputIntent::GOVSelectPDFXOutputIntent(int32_t version, bool checkRegistration,
                                                     bool checkProfile, const GString& identifier,
                                                     const GString& registryName,
                                                     const GString& colorSpace,
                                                     const GOColorSpec& iccColor)
    : mIntent(version, checkRegistration, checkProfile, identifier, registryName, colorSpace,
              iccColor, kCustomIndex) {
    using namespace selectpdfxoutputintent;
    SetID(kVisitorID);
    SetFlags(kGOVSelectPDFXOutputIntentWorkflowFlags);
    SetSubID(kGOVSelectPDFXOutputIntentSubID);
    PublishDefaults();
}

GOVSelectPDFXOutputIntent::GOVSelectPDFXOutputIntent(const GOVSelectPDFXOutputIntent& other)
    : GOVDefaultSelect(other), mIntent(other.mIntent) {}

GOVSelectPDFXOutputIntent::~GOVSelectPDFXOutputIntent() = default;

GOVisitorBase* GOVSelectPDFXOutputIntent::Clone() const {
    return new GOVSelectPDFXOutputIntent(*this);
}

int32_t GOVSelectPDFXOutputIntent::GetVersion() const {
    return selectpdfxoutputintent::kClassVersion;
}

void GOVSelectPDFXOutputIntent::GetName(GString& out) const {
    LookupLocalizedString(selectpdfxoutputintent::kGOVSelectPDFXOutputIntentNameMessage, out);
}

void GOVSelectPDFXOutputIntent::GetDescription(GString& out) const {
    GetName(out);
}

// The identifier and the registry name are looked up by registry index, each with its own message
// base, while the colour space is the custom text whatever the index. The text in why is written
// only on failure.
bool GOVSelectPDFXOutputIntent::Validate(GString& why) const {
    const GString identifier = IndexedMessageText(mIntent.mRegistryIndex, mIntent.mCustomIdentifier,
                                                  kGCOutputConditionIdentifierBase);
    const GString registryName = IndexedMessageText(
        mIntent.mRegistryIndex, mIntent.mCustomRegistryName, kGCOutputConditionRegistryNameBase);
    if (GOPDFXSupport::ValidateOutputIntentChoice(
            mIntent.mTargetVersion, mIntent.mCheckRegistration, identifier, registryName,
            mIntent.mCustomColorSpace, mIntent.mCheckProfile, mIntent.mProfileInfo))
        return true;
    why = GString("Line %1: ICC profile incompatible with %2");
    // The first argument puts %1 in place of %1, so that placeholder stays open in the text while
    // the version name fills %2.
    why.ReplaceArgs(GString("%1"), GOPDFXSupport::VersionName(mIntent.mTargetVersion));
    return false;
}

// Steers the push in SelectPage, the pop in SelectOnLeavePage and the depth test in Answer. The
// three must agree, or a page's code would stay on the stack or the document's code be popped in
// its place.
bool GOVSelectPDFXOutputIntent::PerPage() const {
    return mIntent.mTargetVersion == GOPDFXSupport::kPDFX6 ||
           mIntent.mTargetVersion == GOPDFXSupport::kPDFX6p;
}

bool GOVSelectPDFXOutputIntent::Answer() const {
    // For the per-page versions a document alone is never selected.
    if (PerPage() && mCodes.size() < 2)
        return false;
    // A code of 1 passes the question down to the level below, and the nearest other code decides:
    // above 0 selects, 0 or less does not. With document code 0 and page code 1 the page is passed
    // over and the answer is false; with 0 and 2 it is true. If every code is 1 the answer is
    // true.
    for (auto it = mCodes.rbegin(); it != mCodes.rend(); ++it)
        if (*it != 1)
            return *it > 0;
    return true;
}

bool GOVSelectPDFXOutputIntent::SelectDocument(GODocument* document) {
    // A null document still pushes a code, the undecided 1, so that the pop in
    // SelectOnLeaveDocument has its partner.
    mCodes.push_back(document != nullptr
                         ? GOPDFXSupport::CheckDocumentOutputIntent(
                               *document, mIntent.mTargetVersion, mIntent.mCheckRegistration,
                               mIntent.mRegistryIndex, mIntent.mCustomIdentifier,
                               mIntent.mCustomRegistryName, mIntent.mCheckProfile,
                               mIntent.mProfileInfo, nullptr)
                         : 1);
    return Answer();
}

bool GOVSelectPDFXOutputIntent::SelectPage(GOPage* page) {
    if (PerPage())
        mCodes.push_back(page != nullptr
                             ? GOPDFXSupport::CheckPageOutputIntent(
                                   *page, mIntent.mTargetVersion, mIntent.mCheckRegistration,
                                   mIntent.mRegistryIndex, mIntent.mCustomIdentifier,
                                   mIntent.mCustomRegistryName, mIntent.mCheckProfile,
                                   mIntent.mProfileInfo, nullptr)
                             : 1);
    return Answer();
}

bool GOVSelectPDFXOutputIntent::SelectObject(GOObject*) {
    return Answer();
}

bool GOVSelectPDFXOutputIntent::SelectOnLeavePage(GOPage*) {
    // Taken before the pop, while the page's own code still counts. Afterwards a per-page version
    // would find only the document's code and answer false.
    const bool answer = Answer();
    if (PerPage() && !mCodes.empty())
        mCodes.pop_back();
    return answer;
}

bool GOVSelectPDFXOutputIntent::SelectOnLeaveDocument(GODocument*) {
    const bool answer = Answer();
    if (!mCodes.empty())
        mCodes.pop_back();
    return answer;
}

void GOVSelectPDFXOutputIntent::PublishDefaults() {
    mIntent.Publish(*this, GOVOutputIntentSettings::KeyOrder::kProfileFirst, true);
}

void GOVSelectPDFXOutputIntent::PublishValues() {
    mIntent.Publish(*this, GOVOutputIntentSettings::KeyOrder::kProfileFirst, false);
}

void GOVSelectPDFXOutputIntent::LoadSettings() {
    mIntent.Load(*this);
}

void GOVSelectPDFXOutputIntent::WriteSettings(const GOTaggedRecord& record) const {
    mIntent.WriteProfile(record, GetID());
    record.WriteText(kFirstEmptyTag, GString());
    record.WriteText(kSecondEmptyTag, GString());
    const int32_t target = mIntent.mTargetVersion;
    // Targets 4 and 5 are written with 5, every other target with 4; a target of 7, for example,
    // gives 4.
    mIntent.Write(record, target == 4 || target == 5 ? 5 : 4);
}

bool GOVSelectPDFXOutputIntent::ReadSettings(const GOTaggedRecord& record) {
    // Reset, read and publish keep this order: a later reset would undo the reading, and earlier
    // publishing would hand out the values from before it.
    mIntent.ResetForRead();
    mIntent.Read(record, ReadVersions(record), kCustomIndex, true);
    PublishValues();
    return true;
}

void CreateSelectPDFXOutputIntent(GOVisitorRegistration&) {
    Register(new GOVSelectPDFXOutputIntent(GOPDFXSupport::kPDFX1a2001, false, false, GString(),
                                           GString(), GString(), GOColorSpec()));
}
