/*
 * Keeps a stack of output-intent colour codes while a document is walked, and selects when the
 * innermost code that reports an intent equals mWanted. SelectDocument pushes the document's code;
 * with page-level intents on, SelectPage pushes one more, and the leave calls work out their
 * answer before they pop. With page-level intents off, pages and objects repeat the document's
 * answer.
 */
#include "visitors/output/GOVSelectByOutputIntentCS.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOPDFXOutputIntents.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {
namespace selectbyoutputintentcs {

const int32_t kClassVersion = 2;
const uint32_t kGOVSelectByOutputIntentCSWorkflowFlags = 0xE3FE1000;
const int32_t kGOVSelectByOutputIntentCSNameMessage = 433265;
const int32_t kGOVSelectByOutputIntentCSDescriptionMessage = 433266;
// The colour code's texts.
const int32_t kCMYKText = 433267;
const int32_t kRGBText = 433268;
const int32_t kGrayText = 433269;
const int32_t kUnknownText = 433270;
// Output-intent colour codes.
const int32_t kNoIntentCode = 2;
const int32_t kDefaultWanted = 4;

const GBuffer kColorSpaceKey("OutputIntentCS");
const GBuffer kTypeKey("OutputIntentType");

} // namespace selectbyoutputintentcs
} // namespace

GOVSelectByOutputIntentCS::GOVSelectByOutputIntentCS()
    : mWanted(selectbyoutputintentcs::kDefaultWanted), mIntentType(true, false) {
    SetID(kVisitorID);
    SetFlags(selectbyoutputintentcs::kGOVSelectByOutputIntentCSWorkflowFlags);
    SetSubID(0);
    PublishDefaults();
}

GOVSelectByOutputIntentCS::GOVSelectByOutputIntentCS(int32_t wantedColorCode, int32_t targetVersion)
    : GOVSelectByOutputIntentCS() {
    // The delegated constructor has already declared 4 and (true, false), so the new values need
    // the PublishValues below to reach the settings. A PDF/A target gives (false, false), kPDFX6
    // gives (true, true) and kPDFX1a2001 gives (true, false).
    mWanted = wantedColorCode;
    mIntentType.first = !GOPDFXSupport::IsPDFAVersion(targetVersion);
    mIntentType.second =
        targetVersion == GOPDFXSupport::kPDFX6 || targetVersion == GOPDFXSupport::kPDFX6p;
    PublishValues();
}

// Leaving mCodes out matters in page mode: with {4, 5} copied in, the two-entry test in Answer
// would pass before the clone had entered a page.
GOVSelectByOutputIntentCS::GOVSelectByOutputIntentCS(const GOVSelectByOutputIntentCS& other)
    : GOVDefaultSelect(other), mWanted(other.mWanted), mIntentType(other.mIntentType) {}

GOVSelectByOutputIntentCS::~GOVSelectByOutputIntentCS() = default;

GOVisitorBase* GOVSelectByOutputIntentCS::Clone() const {
    return new GOVSelectByOutputIntentCS(*this);
}

int32_t GOVSelectByOutputIntentCS::GetVersion() const {
    return selectbyoutputintentcs::kClassVersion;
}

void GOVSelectByOutputIntentCS::GetName(GString& out) const {
    LookupLocalizedString(selectbyoutputintentcs::kGOVSelectByOutputIntentCSNameMessage, out);
}

void GOVSelectByOutputIntentCS::GetDescription(GString& out) const {
    using namespace selectbyoutputintentcs;
    LookupLocalizedString(kGOVSelectByOutputIntentCSDescriptionMessage, out);
    GString space;
    // A value without a case, such as the 0 that LoadSettings gives for a missing setting, puts an
    // empty text into the description.
    switch (mWanted) {
    case 4:
        LookupLocalizedString(kCMYKText, space);
        break;
    case 5:
        LookupLocalizedString(kRGBText, space);
        break;
    case 3:
        LookupLocalizedString(kGrayText, space);
        break;
    case 1:
        LookupLocalizedString(kUnknownText, space);
        break;
    default:
        break;
    }
    out.ReplaceArgs(space);
}

void GOVSelectByOutputIntentCS::PublishDefaults() {
    using namespace selectbyoutputintentcs;
    DeclareSetting(kColorSpaceKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mWanted)));
    DeclareSetting(kTypeKey, GSharedObject<GValueImp>(
                                 new GConcreteValueImp<std::pair<bool, bool>>(mIntentType)));
}

void GOVSelectByOutputIntentCS::PublishValues() {
    using namespace selectbyoutputintentcs;
    SetSetting(kColorSpaceKey, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mWanted)));
    SetSetting(kTypeKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<std::pair<bool, bool>>(mIntentType)));
}

// Missing settings do not bring back the constructor's defaults: the code becomes 0 and the flags
// (false, false), which means the PDF/A intent judged at document level.
void GOVSelectByOutputIntentCS::LoadSettings() {
    using namespace selectbyoutputintentcs;
    const int32_t* wanted = GetValueAs<int32_t>(GetSetting(kColorSpaceKey).Get());
    mWanted = wanted != nullptr ? *wanted : 0;
    const auto* type = GetValueAs<std::pair<bool, bool>>(GetSetting(kTypeKey).Get());
    mIntentType = type != nullptr ? *type : std::pair<bool, bool>(false, false);
}

void GOVSelectByOutputIntentCS::WriteSettings(const GOTaggedRecord& record) const {
    // Version 1 implies (true, false), so the flags are not stored. The other pairs, such as
    // (true, true) or (false, false), need version 2.
    const int32_t version = (!mIntentType.first || mIntentType.second) ? 2 : 1;
    record.WriteLong(kColorSpaceTag, mWanted);
    if (version == 2) {
        record.WriteBool(kPDFXIntentTag, mIntentType.first);
        record.WriteBool(kPageIntentsTag, mIntentType.second);
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVSelectByOutputIntentCS::ReadSettings(const GOTaggedRecord& record) {
    // These defaults supply the flags for version 1. For a version other than 1 and 2 nothing is
    // read and the code stays 4, whereas in those two a missing colour tag gives 0.
    mWanted = selectbyoutputintentcs::kDefaultWanted;
    mIntentType = std::pair<bool, bool>(true, false);
    const int32_t stored = ReadVersions(record);
    if (stored == 2) {
        record.ReadBool(kPDFXIntentTag, mIntentType.first);
        record.ReadBool(kPageIntentsTag, mIntentType.second);
    }
    if (stored == 1 || stored == 2) {
        if (!record.ReadLong(kColorSpaceTag, mWanted))
            mWanted = 0;
    }
    PublishValues();
    return true;
}

int32_t GOVSelectByOutputIntentCS::LookupVersion() const {
    return mIntentType.first ? GOPDFXSupport::kPDFX1a2001 : GOPDFXSupport::kPDFA1;
}

bool GOVSelectByOutputIntentCS::Answer() const {
    // In page mode nothing is selected until a page has put its code on top of the document's.
    if (mIntentType.second && mCodes.size() < 2)
        return false;
    // Searches from the innermost code outwards, past entries that report no intent. With mWanted
    // 4, {4, 2} gives true through the document's 4, while {4, 5} gives false because the page's
    // own 5 is met first. An mWanted of 2 can never match.
    for (auto it = mCodes.rbegin(); it != mCodes.rend(); ++it)
        if (*it != selectbyoutputintentcs::kNoIntentCode)
            return *it == mWanted;
    return false;
}

bool GOVSelectByOutputIntentCS::SelectDocument(GODocument* document) {
    mCodes.push_back(document != nullptr
                         ? GOPDFXSupport::DocumentOutputIntentColorKind(*document, LookupVersion())
                         : selectbyoutputintentcs::kNoIntentCode);
    return Answer();
}

bool GOVSelectByOutputIntentCS::SelectPage(GOPage* page) {
    // This push and the pop in SelectOnLeavePage hang on the same flag, so changing the flag
    // between them would unbalance the stack.
    if (mIntentType.second)
        mCodes.push_back(page != nullptr
                             ? GOPDFXSupport::PageOutputIntentColorKind(*page, LookupVersion())
                             : selectbyoutputintentcs::kNoIntentCode);
    return Answer();
}

bool GOVSelectByOutputIntentCS::SelectObject(GOObject*) {
    return Answer();
}

bool GOVSelectByOutputIntentCS::SelectOnLeavePage(GOPage*) {
    // Has to come before the pop, while the page's code is still on the stack.
    const bool answer = Answer();
    if (mIntentType.second && !mCodes.empty())
        mCodes.pop_back();
    return answer;
}

bool GOVSelectByOutputIntentCS::SelectOnLeaveDocument(GODocument*) {
    // Once the pages have popped their codes, page mode finds a single entry here and answers
    // false; otherwise the document's code is judged a last time.
    const bool answer = (!mIntentType.second || mCodes.size() >= 2) && Answer();
    if (!mCodes.empty())
        mCodes.pop_back();
    return answer;
}

void CreateSelectByOutputIntentCS(GOVisitorRegistration&) {
    Register(new GOVSelectByOutputIntentCS);
}
