/*
 * Relabels pages one at a time: ChangePage reads the label a page has now, overwrites the parts
 * whose option is on and stores the result as that page's own label. The options live in members
 * that are mirrored as named settings and saved as tagged fields in a record. A running number
 * carries state from one page to the next, so PrepareRun has to come before the first page of a
 * run, and the order of the ChangePage calls decides which page gets which number.
 */
#include "visitors/document/GOVChangePageLabels.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOPageLabelStyleValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <climits>

namespace {
namespace changepagelabels {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kNameMessage = 475980;
const int32_t kRecordMessage = 4312160;
const int32_t kNoOptionMessage = 475981;
const int32_t kBadStartMessage = 475982;
// These strings name the settings, while the record methods use the numeric tags of the class;
// renaming a key therefore leaves stored records readable.
const GBuffer kStyleActiveKey("NumberStyleActive");
const GBuffer kStyleKey("NumberStyle");
const GBuffer kPrefixActiveKey("PrefixActive");
const GBuffer kPrefixKey("Prefix");
const GBuffer kStartActiveKey("StartActive");
const GBuffer kStartKey("Start");

// Casts a stored number to a style only if it lies between kNoNumber and kLowerLetters, both
// included. Anything else becomes decimal, so a record cannot bring a value outside that range
// into mStyle.
GOPageLabel::NumberStyle StyleOfStored(int32_t stored) {
    return stored >= GOPageLabel::kNoNumber && stored <= GOPageLabel::kLowerLetters
               ? GOPageLabel::NumberStyle(stored)
               : GOPageLabel::kDecimal;
}

} // namespace changepagelabels
} // namespace

GOVChangePageLabels::GOVChangePageLabels(bool styleActive, GOPageLabel::NumberStyle style,
                                         bool prefixActive, const GString& prefix, bool startActive,
                                         int32_t start)
    : mStyleActive(styleActive), mStyle(style), mPrefixActive(prefixActive), mPrefix(prefix),
      mStartActive(startActive), mStart(start), mRunningNumber(start) {
    SetID(kVisitorID);
    SetFlags(changepagelabels::kWorkflowFlags);
    // Has to follow the member initialization, since it declares the members' present values as
    // the defaults. Called from a constructor, it runs this class's version even when a derived
    // object is being built.
    PublishDefaults();
}

// The copy begins at the other's start instead of joining its sequence: with a start of 5 and
// three pages done, the original goes on with 8 and the copy with 5.
GOVChangePageLabels::GOVChangePageLabels(const GOVChangePageLabels& other)
    : GOVDefaultChange(other), mStyleActive(other.mStyleActive), mStyle(other.mStyle),
      mPrefixActive(other.mPrefixActive), mPrefix(other.mPrefix), mStartActive(other.mStartActive),
      mStart(other.mStart), mRunningNumber(other.mStart) {}

GOVChangePageLabels::~GOVChangePageLabels() = default;

GOVisitorBase* GOVChangePageLabels::Clone() const {
    return new GOVChangePageLabels(*this);
}

int32_t GOVChangePageLabels::GetVersion() const {
    return changepagelabels::kVersion;
}

void GOVChangePageLabels::GetName(GString& out) const {
    LookupLocalizedString(changepagelabels::kNameMessage, out);
}

// Fills the text only when it returns false. At least one option must be on, because otherwise
// ChangePage would store each label with no part replaced.
bool GOVChangePageLabels::Validate(GString& why) const {
    if (!mStyleActive && !mPrefixActive && !mStartActive) {
        LookupLocalizedString(changepagelabels::kNoOptionMessage, why);
        return false;
    }
    // The start matters only while its option is on: a start of 0 passes when inactive and is
    // refused when active.
    if (mStartActive && mStart < 1) {
        LookupLocalizedString(changepagelabels::kBadStartMessage, why);
        return false;
    }
    return true;
}

void GOVChangePageLabels::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    // Takes over a start that ReadSettings or LoadSettings brought in after construction, as
    // neither of them touches the running number.
    if (mStartActive)
        mRunningNumber = mStart;
}

// Values are written even when their option is off, so a prefix that is switched off survives
// saving and can be switched on again.
void GOVChangePageLabels::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kStyleActiveTag, mStyleActive);
    record.WriteLong(kStyleTag, int32_t(mStyle));
    record.WriteBool(kPrefixActiveTag, mPrefixActive);
    record.WriteText(kPrefixTag, mPrefix);
    record.WriteBool(kStartActiveTag, mStartActive);
    record.WriteLong(kStartTag, mStart);
}

bool GOVChangePageLabels::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kStyleActiveTag, mStyleActive);
    // Begins with the current style, which stays in force when ReadLong returns false; only a
    // number actually read goes through StyleOfStored.
    int32_t style = int32_t(mStyle);
    if (record.ReadLong(kStyleTag, style))
        mStyle = changepagelabels::StyleOfStored(style);
    record.ReadBool(kPrefixActiveTag, mPrefixActive);
    record.ReadText(kPrefixTag, mPrefix);
    record.ReadBool(kStartActiveTag, mStartActive);
    record.ReadLong(kStartTag, mStart);
    // Brings the named settings in line with the members just read; without it a later
    // LoadSettings would put the older values back.
    PublishValues();
    return true;
}

void GOVChangePageLabels::PublishDefaults() {
    DeclareSetting(changepagelabels::kStyleActiveKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mStyleActive)));
    DeclareSetting(
        changepagelabels::kStyleKey,
        GSharedObject<GValueImp>(new GConcreteValueImp<GOPageLabel::NumberStyle>(mStyle)));
    DeclareSetting(changepagelabels::kPrefixActiveKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mPrefixActive)));
    DeclareSetting(changepagelabels::kPrefixKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mPrefix)));
    DeclareSetting(changepagelabels::kStartActiveKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mStartActive)));
    DeclareSetting(changepagelabels::kStartKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mStart)));
}

void GOVChangePageLabels::PublishValues() {
    SetSetting(changepagelabels::kStyleActiveKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mStyleActive)));
    SetSetting(changepagelabels::kStyleKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GOPageLabel::NumberStyle>(mStyle)));
    SetSetting(changepagelabels::kPrefixActiveKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mPrefixActive)));
    SetSetting(changepagelabels::kPrefixKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mPrefix)));
    SetSetting(changepagelabels::kStartActiveKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mStartActive)));
    SetSetting(changepagelabels::kStartKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mStart)));
}

// The type asked for must be the one PublishDefaults and PublishValues wrap, for instance
// NumberStyle and not int32_t for the style. A null result leaves the member as it was.
void GOVChangePageLabels::LoadSettings() {
    if (const bool* on = GetValueAs<bool>(GetSetting(changepagelabels::kStyleActiveKey).Get()))
        mStyleActive = *on;
    if (const GOPageLabel::NumberStyle* style =
            GetValueAs<GOPageLabel::NumberStyle>(GetSetting(changepagelabels::kStyleKey).Get()))
        mStyle = *style;
    if (const bool* on = GetValueAs<bool>(GetSetting(changepagelabels::kPrefixActiveKey).Get()))
        mPrefixActive = *on;
    if (const GString* prefix = GetValueAs<GString>(GetSetting(changepagelabels::kPrefixKey).Get()))
        mPrefix = *prefix;
    if (const bool* on = GetValueAs<bool>(GetSetting(changepagelabels::kStartActiveKey).Get()))
        mStartActive = *on;
    if (const int32_t* start = GetValueAs<int32_t>(GetSetting(changepagelabels::kStartKey).Get()))
        mStart = *start;
}

int32_t GOVChangePageLabels::ChangePage(GOPage* page) {
    GODocument* document = page ? page->GetDocument() : nullptr;
    if (!document)
        return 0;
    // The index counts from zero, so the page with index 4 falls back to the decimal number 5.
    const int32_t index = page->GetPageIndex();
    // A page that no label range governs is known by its page number.
    GOPageLabel label(GOPageLabel::kDecimal, GString(), index + 1);
    document->ReadPageLabels(index, label);
    // A part whose option is off keeps what was read above: with only the prefix on, the page's
    // style and number carry over into the new label.
    if (mStyleActive)
        label.SetStyle(mStyle);
    if (mPrefixActive)
        label.SetPrefix(mPrefix);
    if (mStartActive) {
        label.SetNumber(mRunningNumber);
        // Past the largest number the next pages keep it rather than wrap below 1.
        if (mRunningNumber < INT32_MAX)
            ++mRunningNumber;
    }
    document->SetPageLabel(index, label);
    AddOwnInstance();
    return 3;
}

void GOVChangePageLabels::ConfigurationCreated() {
    SetMessage(changepagelabels::kRecordMessage);
}

// The prototype has all three options on and the lowest start Validate accepts, so it is valid as
// registered.
void CreateChangePageLabels(GOVisitorRegistration&) {
    Register(new GOVChangePageLabels(true, GOPageLabel::kDecimal, true, GString(), true, 1));
}
