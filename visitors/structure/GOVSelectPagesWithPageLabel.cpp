/*
 * Selects pages by their page label, either from a list of whole labels or by number style, prefix
 * and number range. VisitDocument resets the state of the run and prepares lowercased texts and
 * the last number of each label run; VisitPage then stores the page's label, from which SelectPage
 * decides. LeavePage keeps that label for comparison with the next page. Object and document
 * answers derive from the page results, so pages must be visited in order, starting with the
 * first.
 */
#include "visitors/structure/GOVSelectPagesWithPageLabel.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOPageLabelStyleValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectpageswithpagelabel {

const int32_t kVersion = 1;
const int32_t kNameMessage = 475940;
const int32_t kEmptyListMessage = 475941;
const int32_t kNoParityMessage = 475942;
const int32_t kNoStyleMessage = 475943;
const GBuffer kModeKey("Mode");
const GBuffer kListKey("List");
const GBuffer kListCaseSensitiveKey("ListCaseSensitive");
const GBuffer kNumberStyleActiveKey("NumberStyleActive");
const GBuffer kNumberStyleKey("NumberStyle");
const GBuffer kPrefixActiveKey("PrefixActive");
const GBuffer kPrefixKey("Prefix");
const GBuffer kPrefixCaseSensitiveKey("PrefixCaseSensitive");
const GBuffer kRangeActiveKey("RangeActive");
const GBuffer kRangeKey("Range");
const GBuffer kRangeEvenKey("RangeEven");
const GBuffer kRangeOddKey("RangeOdd");

// Works on a copy because ToLower changes the string in place.
GString LowerOf(const GString& text) {
    GString lower(text);
    lower.ToLower();
    return lower;
}

// The type of the value follows from the member passed in. TakeSetting asks for the type of the
// same member, so publishing and loading agree as long as both name it.
template <class T>
GSharedObject<GValueImp> ValueOf(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

} // namespace selectpageswithpagelabel
} // namespace

// The default is list mode with an empty list, which Validate refuses until a label is added.
GOVSelectPagesWithPageLabel::GOVSelectPagesWithPageLabel()
    : mMode(kListMode), mListCaseSensitive(true), mNumberStyleActive(true),
      mNumberStyle(GOPageLabel::kDecimal), mPrefixActive(false), mPrefixCaseSensitive(true),
      mRangeActive(false), mRangeEven(true), mRangeOdd(true), mHasLabels(false),
      mAnySelected(false), mLatest(false), mRun(0) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(0);
    SetSubID(0);
}

// Written out by hand so that a clone takes the settings but starts with clean run state. A new
// settings member must be added here too, or clones would silently lose it.
GOVSelectPagesWithPageLabel::GOVSelectPagesWithPageLabel(const GOVSelectPagesWithPageLabel& other)
    : GOVDefaultSelect(other), mMode(other.mMode), mList(other.mList),
      mListCaseSensitive(other.mListCaseSensitive), mNumberStyleActive(other.mNumberStyleActive),
      mNumberStyle(other.mNumberStyle), mPrefixActive(other.mPrefixActive), mPrefix(other.mPrefix),
      mPrefixCaseSensitive(other.mPrefixCaseSensitive), mRangeActive(other.mRangeActive),
      mRange(other.mRange), mRangeEven(other.mRangeEven), mRangeOdd(other.mRangeOdd),
      mHasLabels(false), mAnySelected(false), mLatest(false), mRun(0) {}

GOVSelectPagesWithPageLabel::~GOVSelectPagesWithPageLabel() = default;

GOVisitorBase* GOVSelectPagesWithPageLabel::Clone() const {
    return new GOVSelectPagesWithPageLabel(*this);
}

int32_t GOVSelectPagesWithPageLabel::GetVersion() const {
    return selectpageswithpagelabel::kVersion;
}

void GOVSelectPagesWithPageLabel::GetName(GString& out) const {
    LookupLocalizedString(selectpageswithpagelabel::kNameMessage, out);
}

// Only the active mode is checked, so leftovers of the other mode do not block the settings.
bool GOVSelectPagesWithPageLabel::Validate(GString& why) const {
    using namespace selectpageswithpagelabel;
    if (mMode == kListMode && mList.GetCount() == 0) {
        LookupLocalizedString(kEmptyListMessage, why);
        return false;
    }
    // Parity and style are tested only with an active range, because only then does Matches look
    // at the number.
    if (mMode == kComponentMode && mRangeActive) {
        if (!mRangeEven && !mRangeOdd) {
            LookupLocalizedString(kNoParityMessage, why);
            return false;
        }
        // Matches refuses style 0 when a range is active, so requiring that style together with a
        // range could not select any page.
        if (mNumberStyleActive && mNumberStyle == 0) {
            LookupLocalizedString(kNoStyleMessage, why);
            return false;
        }
    }
    return true;
}

void GOVSelectPagesWithPageLabel::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kModeTag, int32_t(mMode));
    const GAArray list(record.GetDoc(), GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < mList.GetCount(); ++i)
        list.Append(record.MakeText(mList[i]));
    // The list is stored even when empty, so that reading it back clears earlier entries.
    record.Set(kListTag, list);
    record.WriteBool(kListCaseSensitiveTag, mListCaseSensitive);
    record.WriteBool(kNumberStyleActiveTag, mNumberStyleActive);
    record.WriteLong(kNumberStyleTag, int32_t(mNumberStyle));
    record.WriteBool(kPrefixActiveTag, mPrefixActive);
    record.WriteText(kPrefixTag, mPrefix);
    record.WriteBool(kPrefixCaseSensitiveTag, mPrefixCaseSensitive);
    record.WriteBool(kRangeActiveTag, mRangeActive);
    record.WriteRangeList(kRangeTag, mRange);
    record.WriteBool(kRangeEvenTag, mRangeEven);
    record.WriteBool(kRangeOddTag, mRangeOdd);
}

bool GOVSelectPagesWithPageLabel::ReadSettings(const GOTaggedRecord& record) {
    // Shared by the two enum reads; each casts it only after its own read succeeded, so no value
    // leaks from one to the other.
    int32_t value = 0;
    if (record.ReadLong(kModeTag, value))
        mMode = Mode(value);
    GAObject list;
    if (record.Get(kListTag, list) && list.GetType() == GAObjectImp::kArray) {
        const GAArray array(list);
        // Emptied only once an array has been found: a record without a list keeps the present
        // entries, while a stored list replaces them instead of adding to them.
        mList.RemoveAll();
        for (int32_t i = 0; i < array.GetCount(); ++i) {
            const GAObject entry = array.Get(i);
            // Entries that are not strings are skipped, so the list may end up shorter than the
            // array.
            if (entry.GetType() == GAObjectImp::kString)
                mList.Append(GAString(entry).GetText());
        }
    }
    record.ReadBool(kListCaseSensitiveTag, mListCaseSensitive);
    record.ReadBool(kNumberStyleActiveTag, mNumberStyleActive);
    if (record.ReadLong(kNumberStyleTag, value))
        mNumberStyle = GOPageLabel::NumberStyle(value);
    record.ReadBool(kPrefixActiveTag, mPrefixActive);
    record.ReadText(kPrefixTag, mPrefix);
    record.ReadBool(kPrefixCaseSensitiveTag, mPrefixCaseSensitive);
    record.ReadBool(kRangeActiveTag, mRangeActive);
    record.ReadRangeList(kRangeTag, mRange);
    record.ReadBool(kRangeEvenTag, mRangeEven);
    record.ReadBool(kRangeOddTag, mRangeOdd);
    PublishValues();
    return true;
}

// The keys here, in PublishValues and in LoadSettings must stay the same set. A key missing from
// one of them would not be declared, updated or read back.
void GOVSelectPagesWithPageLabel::PublishDefaults() {
    using namespace selectpageswithpagelabel;
    DeclareSetting(kModeKey, ValueOf(mMode));
    DeclareSetting(kListKey, ValueOf(mList));
    DeclareSetting(kListCaseSensitiveKey, ValueOf(mListCaseSensitive));
    DeclareSetting(kNumberStyleActiveKey, ValueOf(mNumberStyleActive));
    DeclareSetting(kNumberStyleKey, ValueOf(mNumberStyle));
    DeclareSetting(kPrefixActiveKey, ValueOf(mPrefixActive));
    DeclareSetting(kPrefixKey, ValueOf(mPrefix));
    DeclareSetting(kPrefixCaseSensitiveKey, ValueOf(mPrefixCaseSensitive));
    DeclareSetting(kRangeActiveKey, ValueOf(mRangeActive));
    DeclareSetting(kRangeKey, ValueOf(mRange));
    DeclareSetting(kRangeEvenKey, ValueOf(mRangeEven));
    DeclareSetting(kRangeOddKey, ValueOf(mRangeOdd));
}

void GOVSelectPagesWithPageLabel::PublishValues() {
    using namespace selectpageswithpagelabel;
    SetSetting(kModeKey, ValueOf(mMode));
    SetSetting(kListKey, ValueOf(mList));
    SetSetting(kListCaseSensitiveKey, ValueOf(mListCaseSensitive));
    SetSetting(kNumberStyleActiveKey, ValueOf(mNumberStyleActive));
    SetSetting(kNumberStyleKey, ValueOf(mNumberStyle));
    SetSetting(kPrefixActiveKey, ValueOf(mPrefixActive));
    SetSetting(kPrefixKey, ValueOf(mPrefix));
    SetSetting(kPrefixCaseSensitiveKey, ValueOf(mPrefixCaseSensitive));
    SetSetting(kRangeActiveKey, ValueOf(mRangeActive));
    SetSetting(kRangeKey, ValueOf(mRange));
    SetSetting(kRangeEvenKey, ValueOf(mRangeEven));
    SetSetting(kRangeOddKey, ValueOf(mRangeOdd));
}

namespace {
namespace selectpageswithpagelabel {

template <class T>
void TakeSetting(const GOVSelectPagesWithPageLabel& visitor, const GBuffer& key, T& member) {
    // An absent setting or one of another type gives a null pointer and leaves the member alone.
    if (const T* value = GetValueAs<T>(visitor.GetSetting(key).Get()))
        member = *value;
}

} // namespace selectpageswithpagelabel
} // namespace

void GOVSelectPagesWithPageLabel::LoadSettings() {
    using namespace selectpageswithpagelabel;
    TakeSetting(*this, kModeKey, mMode);
    TakeSetting(*this, kListKey, mList);
    TakeSetting(*this, kListCaseSensitiveKey, mListCaseSensitive);
    TakeSetting(*this, kNumberStyleActiveKey, mNumberStyleActive);
    TakeSetting(*this, kNumberStyleKey, mNumberStyle);
    TakeSetting(*this, kPrefixActiveKey, mPrefixActive);
    TakeSetting(*this, kPrefixKey, mPrefix);
    TakeSetting(*this, kPrefixCaseSensitiveKey, mPrefixCaseSensitive);
    TakeSetting(*this, kRangeActiveKey, mRangeActive);
    TakeSetting(*this, kRangeKey, mRange);
    TakeSetting(*this, kRangeEvenKey, mRangeEven);
    TakeSetting(*this, kRangeOddKey, mRangeOdd);
}

// Called at the start of each document so that labels, run numbers and results of an earlier
// document do not affect the next.
void GOVSelectPagesWithPageLabel::ResetRunState() {
    mHasLabels = false;
    mAnySelected = false;
    mLatest = false;
    mLabel = GOPageLabel();
    mPrevious = GOPageLabel();
    mRunEnds.RemoveAll();
    mRun = 0;
    mLowerList.RemoveAll();
    mLowerPrefix = GString();
}

void GOVSelectPagesWithPageLabel::VisitDocument(GODocument* document) {
    ResetRunState();
    if (document) {
        mHasLabels = document->HasPageLabels();
        // Lowercased once per document, so that Matches needs to convert only the page's label.
        // This relies on the mode and list not changing during a run.
        if (mMode == kListMode && !mListCaseSensitive)
            for (int32_t i = 0; i < mList.GetCount(); ++i)
                mLowerList.Append(selectpageswithpagelabel::LowerOf(mList[i]));
        if (mMode == kComponentMode && mPrefixActive && !mPrefixCaseSensitive)
            mLowerPrefix = selectpageswithpagelabel::LowerOf(mPrefix);
        // Relative range bounds need the last number of a label run, which is unknown while its
        // pages are being visited. This pass therefore walks all pages beforehand. Labels 1, 2, 3,
        // 1, 2 give the run ends 3 and 2.
        if (mMode == kComponentMode && mRangeActive && mHasLabels) {
            const int32_t count = document->GetPageCount();
            GOPageLabel previous;
            int32_t running = 0;
            for (int32_t index = 0; index < count; ++index) {
                GOPageLabel label;
                document->ReadPageLabels(index, label);
                if (index == 0)
                    running = label.GetNumber();
                else if (previous.IsContinuedBy(label))
                    ++running;
                else {
                    // A label that does not continue the previous one closes the run. In the
                    // example, the fourth page stores 3 and restarts the count at 1.
                    mRunEnds.Append(running);
                    running = label.GetNumber();
                }
                previous = label;
            }
            // The last run has no following label to close it, so it is stored after the loop.
            mRunEnds.Append(running);
        }
    }
    // Comes after the preparation, so that whatever the base class does with the document finds
    // the tables ready.
    GOVDefaultSelect::VisitDocument(document);
}

void GOVSelectPagesWithPageLabel::VisitPage(GOPage* page) {
    if (mHasLabels && page && page->GetDocument()) {
        const int32_t index = page->GetPageIndex();
        GOPageLabel label;
        page->GetDocument()->ReadPageLabels(index, label);
        mLabel = label;
        // Uses the same continuation test as VisitDocument, so mRun is the index of the page's run
        // in mRunEnds. With labels 1, 2, 3, 1, 2 it goes from 0 to 1 at the fourth page. The first
        // page is left out because it has no predecessor.
        if (mMode == kComponentMode && mRangeActive && index != 0 &&
            !mPrevious.IsContinuedBy(mLabel))
            ++mRun;
    }
    GOVDefaultSelect::VisitPage(page);
}

// The label moves to mPrevious only when the page is left, since VisitPage still needs the
// preceding page's label to detect a new run.
void GOVSelectPagesWithPageLabel::LeavePage(GOPage* page) {
    if (mHasLabels)
        mPrevious = mLabel;
    GOVDefaultSelect::LeavePage(page);
}

// In list mode the whole label text must equal an entry. In component mode the active conditions
// must all hold, and with none active every label matches.
bool GOVSelectPagesWithPageLabel::Matches(const GOPageLabel& label) const {
    if (mMode == kListMode) {
        if (mListCaseSensitive)
            return mList.IndexOf(label.GetText()) >= 0;
        return mLowerList.IndexOf(selectpageswithpagelabel::LowerOf(label.GetText())) >= 0;
    }
    if (mMode != kComponentMode)
        return false;
    if (mNumberStyleActive && label.GetStyle() != mNumberStyle)
        return false;
    if (mPrefixActive) {
        const bool same =
            mPrefixCaseSensitive
                ? label.GetPrefix() == mPrefix
                : selectpageswithpagelabel::LowerOf(label.GetPrefix()) == mLowerPrefix;
        if (!same)
            return false;
    }
    if (!mRangeActive)
        return true;
    // A copy, because resolving relative bounds depends on the run and must not alter the
    // configured range.
    GRange range(mRange);
    // The index test leaves the range unresolved if there is no entry for this run.
    if (range.HasRelativeBounds() && mRun >= 0 && mRun < mRunEnds.GetCount())
        range.ResolveRelative(mRunEnds[mRun]);
    const int32_t number = label.GetNumber();
    // Compared with 0 rather than 1 because the remainder of a negative odd number is -1 in C++.
    // Number 4 with mRangeEven off is refused even if the range contains it.
    const bool parity = (number % 2 != 0) ? mRangeOdd : mRangeEven;
    // A range without intervals counts as no restriction, just like one that covers everything.
    const bool inRange = range.IsAll() || range.GetIntervalCount() == 0 || range.Contains(number);
    // The style must not be 0 here, even when the style condition itself is switched off.
    return label.GetStyle() != 0 && parity && inRange;
}

bool GOVSelectPagesWithPageLabel::SelectPage(GOPage*) {
    // mHasLabels is tested first because VisitPage does not fill mLabel in a document without
    // labels.
    const bool selected = mHasLabels && Matches(mLabel);
    mLatest = selected;
    mAnySelected = mAnySelected || selected;
    return selected;
}

bool GOVSelectPagesWithPageLabel::SelectObject(GOObject*) {
    // Objects share the result of the latest page, so SelectPage must have run for their page
    // before they are asked about.
    return mLatest;
}

bool GOVSelectPagesWithPageLabel::SelectOnLeaveDocument(GODocument*) {
    // The document is selected if at least one page was, which is known only once its pages have
    // been visited.
    return mAnySelected;
}

void CreateSelectPagesWithPageLabel(GOVisitorRegistration&) {
    Register(new GOVSelectPagesWithPageLabel);
}
