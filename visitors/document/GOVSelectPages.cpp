/*
 * Selects pages by number, by parity, by range or by the length of their document, and gives the
 * objects on a page the page's answer. Two visitor ids share the class: one tests a page range
 * with an optional parity, the other one of several special kinds. VisitDocument first resolves
 * the range against the document's page count, and the page callback then tests page numbers
 * against that resolved copy. The page's answer is kept for its objects, so pages have to be
 * visited before their content. Settings are also read from records of older layouts.
 */
#include "visitors/document/GOVSelectPages.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectpages {

const int32_t kGOVSelectPagesNameMessage = 400070;
const int32_t kKindDescription = 400071;
const int32_t kRangeDescription = 471301;
const int32_t kInvalidRangeMessage = 400072;
const int32_t kFirstPageText = 450410;
const int32_t kLastPageText = 450411;
const int32_t kAllPagesText = 450412;
const int32_t kPageRangeText = 450413;
const int32_t kByNumberText = 450401;
const int32_t kEveryNthText = 450402;
const int32_t kNoPagesText = 450420;
const int32_t kEvenPagesText = 450421;
const int32_t kOddPagesText = 450422;

// The older one-number form of the kind under tag 1.
const int32_t kOldEven = 1;
const int32_t kOldOdd = 2;
const int32_t kOldFirst = 3;
const int32_t kOldLast = 4;
const int32_t kOldByNumber = 5;

const char* const kPageTypeKey = "PageType";
const char* const kPageRangeKey = "PageRange";
const char* const kSpecialPageTypeKey = "SpecialPageType";
const char* const kEvenKey = "Even";
const char* const kOddKey = "Odd";
const char* const kCompareKey = "Compare";
const char* const kNumOfPagesKey = "NumOfPages";
const char* const kNumOfPagesMultipleKey = "NumOfPagesMultiple";
const char* const kNthValueKey = "Nth_Value";
const char* const kNthFirstKey = "Nth_First";
const char* const kNthLastKey = "Nth_Last";

GRange AllPages() {
    GRange range;
    range.SetAll();
    return range;
}

// The 64-bit parameter takes page numbers and counts without narrowing. Zero is even, so an empty
// document counts as even.
bool IsEven(int64_t n) {
    return n % 2 == 0;
}

// The stored text of a range: an all-pages range has no intervals to list, so it is written as
// the "-" that reads back as all pages.
GString RangeText(const GRange& range) {
    if (range.IsAll())
        return GString("-");
    GString text;
    range.ToText(text, 0, GString(","), GString("-"));
    return text;
}

// A present but empty text stands for an empty range; text that does not parse leaves the range
// as it was.
void ReadRangeText(const GOTaggedRecord& record, int32_t tag, GRange& range) {
    GString text;
    // An absent field leaves the range alone, unlike an empty text, which clears it.
    if (!record.ReadText(tag, text))
        return;
    if (text.IsEmpty()) {
        range.Clear();
        return;
    }
    if (text == GString("-")) {
        range.SetAll();
        return;
    }
    // Parsing goes into a separate range, so a text that fails halfway cannot leave the caller's
    // range partly changed.
    GRange parsed;
    if (parsed.Parse(text) == GRange::kParseOk)
        range = parsed;
}

// Callers name T explicitly, because Loaded later has to ask for exactly the type stored here.
template <typename T>
void Declare(GOVisitorBase& visitor, const char* key, const T& value) {
    visitor.DeclareSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
}

template <typename T>
void Publish(GOVisitorBase& visitor, const char* key, const T& value) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
}

// Gives null if the setting holds no value of type T, so the result has to be tested before use.
template <typename T>
const T* Loaded(const GOVisitorBase& visitor, const char* key) {
    return GetValueAs<T>(visitor.GetSetting(GBuffer(key)).Get());
}

} // namespace selectpages
} // namespace

// Any id other than kRangeID is taken as the by-kind one. The by-kind form starts with all pages,
// so that the range does not restrict it until one is set. With the first number "1" and no last
// one, the every-nth kind starts as the open range "1-" in steps of 2.
GOVSelectPages::GOVSelectPages(int32_t id)
    : mPageType(kAllPagesOfRange), mPageRange(id == kRangeID ? GRange() : selectpages::AllPages()),
      mSpecialPageType(id == kRangeID ? kEvenOrOddPages : kFirstPage), mEven(true), mOdd(true),
      mCompare(1), mNumOfPages(1), mNumOfPagesMultiple(2), mNthValue(2), mNthFirst("1"),
      mLastPageNumber(-1), mCurrentPageAnswer(false) {
    SetID(id == kRangeID ? kRangeID : kByKindID);
    SetFlags(0);
    PublishDefaults();
}

// The number goes to one of two members, depending on the comparison, and the other keeps its
// default. With kNotAMultiple and 4 the divisor is 4 and the page count stays 1; with comparison 5
// and 10 the page count is 10 and the divisor stays 2.
GOVSelectPages::GOVSelectPages(int32_t compare, int32_t number)
    : mPageType(kAllPagesOfRange), mPageRange(selectpages::AllPages()),
      mSpecialPageType(kByNumberOfPages), mEven(true), mOdd(true), mCompare(compare),
      mNumOfPages(compare == kNotAMultiple ? 1 : number),
      mNumOfPagesMultiple(compare == kNotAMultiple ? number : 2), mNthValue(2), mNthFirst("1"),
      mLastPageNumber(-1), mCurrentPageAnswer(false) {
    SetID(kByKindID);
    SetFlags(0);
    PublishDefaults();
}

GOVSelectPages::GOVSelectPages(const GOVSelectPages& other) = default;

GOVSelectPages::~GOVSelectPages() = default;

bool GOVSelectPages::ComparePageCount(int32_t compare, int32_t count, int32_t number,
                                      int32_t divisor) {
    // Codes 1 to 6 compare with number, 7 and 8 test only the parity of count, and kNotAMultiple
    // uses only divisor. An unknown code, such as the 0 that LoadSettings can store, holds for no
    // document.
    switch (compare) {
    case 1:
        return count < number;
    case 2:
        return count <= number;
    case 3:
        return count == number;
    case 4:
        return count != number;
    case 5:
        return count > number;
    case 6:
        return count >= number;
    case 7:
        return !selectpages::IsEven(count);
    case 8:
        return selectpages::IsEven(count);
    case kNotAMultiple:
        // Divisor 0 is ruled out before the remainder is taken and answers false. With divisor 4,
        // 10 pages leave 2 and qualify, while 8 leave 0 and do not. The 64-bit operands also avoid
        // the overflow of dividing the smallest int32_t by -1.
        return divisor != 0 && int64_t(count) % int64_t(divisor) != 0;
    default:
        return false;
    }
}

GOVisitorBase* GOVSelectPages::Clone() const {
    return new GOVSelectPages(*this);
}

int32_t GOVSelectPages::GetVersion() const {
    return 3;
}

void GOVSelectPages::GetName(GString& out) const {
    LookupLocalizedString(selectpages::kGOVSelectPagesNameMessage, out);
}

void GOVSelectPages::GetDescription(GString& out) const {
    using namespace selectpages;
    GString kind;
    if (GetID() == kRangeID) {
        // A page type that is neither even nor odd is described as all pages, matching SelectPage,
        // which then tests the range alone.
        const int32_t text = mPageType == kEvenPagesOfRange  ? kEvenPagesText
                             : mPageType == kOddPagesOfRange ? kOddPagesText
                                                             : kAllPagesText;
        LookupLocalizedString(text, kind);
        GString range;
        // This shows the range as set, with relative bounds still unresolved, since no document is
        // at hand here.
        mPageRange.ToText(range, 0, GString(","), GString("-"));
        LookupLocalizedString(kRangeDescription, out);
        out.ReplaceArgs(kind, range);
        return;
    }
    int32_t text = 0;
    switch (mSpecialPageType) {
    case kFirstPage:
        text = kFirstPageText;
        break;
    case kLastPage:
        text = kLastPageText;
        break;
    case kEvenOrOddPages:
        // The two flags are independent, so there are four cases, including the one where both are
        // off and no page can qualify.
        text = mEven && mOdd ? kAllPagesText
               : mEven       ? kEvenPagesText
               : mOdd        ? kOddPagesText
                             : kNoPagesText;
        break;
    case kPageRange:
        text = kPageRangeText;
        break;
    case kByNumberOfPages:
        text = kByNumberText;
        break;
    case kEveryNthPage:
        text = kEveryNthText;
        break;
    default:
        break;
    }
    // An unknown kind leaves the text at 0; the lookup is skipped and the description gets an
    // empty argument.
    if (text != 0)
        LookupLocalizedString(text, kind);
    LookupLocalizedString(kKindDescription, out);
    out.ReplaceArgs(kind);
}

// Builds the text that Validate and VisitDocument both parse, so the check and the run agree. "2"
// and "10" give "2-10"; "3" with no last page gives "3-"; two empty texts give "1-". Putting in
// "1" keeps the text from starting with the dash.
GString GOVSelectPages::NthRangeText() const {
    GString text = mNthFirst.IsEmpty() ? GString("1") : mNthFirst;
    text += GString("-");
    text += mNthLast;
    return text;
}

bool GOVSelectPages::Validate(GString& why) const {
    if (GetID() != kByKindID)
        return true;
    const GOVariableBindings& bindings = GetVariableBindings();
    bool valid = true;
    if (mSpecialPageType == kPageRange) {
        // A range bound to a variable is accepted without a look at the present value; otherwise
        // at least one interval is needed.
        valid = bindings.Find(GName(selectpages::kPageRangeKey)) != nullptr ||
                mPageRange.GetIntervalCount() > 0;
    } else if (mSpecialPageType == kEveryNthPage) {
        // If either end is bound to a variable, the stored texts are not parsed, because the text
        // built from them need not be the one used in the end.
        if (!bindings.Find(GName(selectpages::kNthFirstKey)) &&
            !bindings.Find(GName(selectpages::kNthLastKey))) {
            GRange parsed;
            valid = parsed.Parse(NthRangeText()) == GRange::kParseOk;
        }
    }
    // The message is written only on failure; on success the caller's string is left untouched.
    if (!valid)
        LookupLocalizedString(selectpages::kInvalidRangeMessage, why);
    return valid;
}

int32_t GOVSelectPages::WrittenVersion() const {
    // Relative bounds are tested first because they need version 3 whatever the id or kind. A
    // plain page range with such a bound is therefore marked 3 although it has no every-nth
    // fields, and ReadSettings sorts that case out by looking at the tags.
    if (mPageRange.HasRelativeBounds())
        return 3;
    if (GetID() == kRangeID)
        return 1;
    if (mSpecialPageType == kByNumberOfPages)
        return 2;
    if (mSpecialPageType == kEveryNthPage)
        return 3;
    return 1;
}

void GOVSelectPages::WriteSettings(const GOTaggedRecord& record) const {
    using namespace selectpages;
    if (GetID() == kRangeID) {
        record.WriteLong(kRangePageTypeTag, mPageType);
        record.WriteText(kRangeTag, RangeText(mPageRange));
    } else {
        record.WriteLong(kSpecialPageTypeTag, mSpecialPageType);
        record.WriteBool(kEvenTag, mEven);
        record.WriteBool(kOddTag, mOdd);
        record.WriteText(kPageRangeTag, RangeText(mPageRange));
        // Besides the newer kind field, the older one-number form is written for the kinds other
        // than every-nth. It cannot express everything: even and odd together are written as even,
        // and a page range as first page. ReadSettings prefers the newer field where there is one,
        // so nothing is lost on reading back.
        switch (mSpecialPageType) {
        case kLastPage:
            record.WriteLong(kOldKindTag, kOldLast);
            break;
        case kEvenOrOddPages:
            record.WriteLong(kOldKindTag, mEven ? kOldEven : kOldOdd);
            break;
        case kByNumberOfPages:
            record.WriteLong(kOldKindTag, kOldByNumber);
            record.WriteLong(kCompareTag, mCompare);
            // One tag carries either the divisor or the page count. The comparison written beside
            // it tells which, and both sides have to use the same rule.
            record.WriteLong(kNumberTag,
                             mCompare == kNotAMultiple ? mNumOfPagesMultiple : mNumOfPages);
            break;
        case kEveryNthPage:
            record.WriteLong(kNthValueTag, mNthValue);
            record.WriteText(kNthFirstTag, mNthFirst);
            record.WriteText(kNthLastTag, mNthLast);
            break;
        default:
            record.WriteLong(kOldKindTag, kOldFirst);
            break;
        }
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{WrittenVersion()});
}

bool GOVSelectPages::ReadSettings(const GOTaggedRecord& record) {
    using namespace selectpages;
    if (GetID() == kRangeID) {
        record.ReadLong(kRangePageTypeTag, mPageType);
        ReadRangeText(record, kRangeTag, mPageRange);
        PublishValues();
        return true;
    }
    int32_t version = ReadVersions(record);
    // Version 3 may have been written only because of relative bounds. Without an every-nth step
    // the tags decide: a record with a comparison is read as version 2, another one as version 1.
    // Treating it as every-nth would replace the stored kind.
    if (version == 3 && !record.Has(kNthValueTag))
        version = record.Has(kCompareTag) ? 2 : 1;
    if (version == 2) {
        mSpecialPageType = kByNumberOfPages;
        record.ReadLong(kCompareTag, mCompare);
        // The comparison has to be read before this line, since it decides which member receives
        // the number.
        record.ReadLong(kNumberTag, mCompare == kNotAMultiple ? mNumOfPagesMultiple : mNumOfPages);
    } else if (version == 3) {
        mSpecialPageType = kEveryNthPage;
        record.ReadLong(kNthValueTag, mNthValue);
        record.ReadText(kNthFirstTag, mNthFirst);
        record.ReadText(kNthLastTag, mNthLast);
    } else if (record.Has(kSpecialPageTypeTag)) {
        record.ReadLong(kSpecialPageTypeTag, mSpecialPageType);
        record.ReadBool(kEvenTag, mEven);
        record.ReadBool(kOddTag, mOdd);
        ReadRangeText(record, kPageRangeTag, mPageRange);
    } else {
        // Starting from 0 means that a record without the old field matches no case and leaves the
        // kind as it was; so does the old number 5.
        int32_t oldKind = 0;
        record.ReadLong(kOldKindTag, oldKind);
        switch (oldKind) {
        case kOldEven:
            mSpecialPageType = kEvenOrOddPages;
            mEven = true;
            mOdd = false;
            break;
        case kOldOdd:
            mSpecialPageType = kEvenOrOddPages;
            mEven = false;
            mOdd = true;
            break;
        case kOldFirst:
            mSpecialPageType = kFirstPage;
            break;
        case kOldLast:
            mSpecialPageType = kLastPage;
            break;
        default:
            break;
        }
    }
    PublishValues();
    return true;
}

void GOVSelectPages::PublishDefaults() {
    using namespace selectpages;
    // Each type named here has to match the one used in PublishValues and LoadSettings, or the
    // value will not be found when it is loaded.
    Declare<int32_t>(*this, kPageTypeKey, mPageType);
    Declare<GRange>(*this, kPageRangeKey, mPageRange);
    Declare<int32_t>(*this, kSpecialPageTypeKey, mSpecialPageType);
    Declare<bool>(*this, kEvenKey, mEven);
    Declare<bool>(*this, kOddKey, mOdd);
    Declare<int32_t>(*this, kCompareKey, mCompare);
    Declare<int32_t>(*this, kNumOfPagesKey, mNumOfPages);
    Declare<int32_t>(*this, kNumOfPagesMultipleKey, mNumOfPagesMultiple);
    Declare<int32_t>(*this, kNthValueKey, mNthValue);
    Declare<GString>(*this, kNthFirstKey, mNthFirst);
    Declare<GString>(*this, kNthLastKey, mNthLast);
}

void GOVSelectPages::PublishValues() {
    using namespace selectpages;
    Publish<int32_t>(*this, kPageTypeKey, mPageType);
    Publish<GRange>(*this, kPageRangeKey, mPageRange);
    Publish<int32_t>(*this, kSpecialPageTypeKey, mSpecialPageType);
    Publish<bool>(*this, kEvenKey, mEven);
    Publish<bool>(*this, kOddKey, mOdd);
    Publish<int32_t>(*this, kCompareKey, mCompare);
    Publish<int32_t>(*this, kNumOfPagesKey, mNumOfPages);
    Publish<int32_t>(*this, kNumOfPagesMultipleKey, mNumOfPagesMultiple);
    Publish<int32_t>(*this, kNthValueKey, mNthValue);
    Publish<GString>(*this, kNthFirstKey, mNthFirst);
    Publish<GString>(*this, kNthLastKey, mNthLast);
}

void GOVSelectPages::LoadSettings() {
    using namespace selectpages;
    // The three choices read as 0 when they hold no number; the others keep their value.
    const int32_t* pageType = Loaded<int32_t>(*this, kPageTypeKey);
    // A 0 in the comparison makes ComparePageCount answer false, so a lost comparison selects
    // nothing.
    mPageType = pageType ? *pageType : 0;
    const int32_t* special = Loaded<int32_t>(*this, kSpecialPageTypeKey);
    mSpecialPageType = special ? *special : 0;
    const int32_t* compare = Loaded<int32_t>(*this, kCompareKey);
    mCompare = compare ? *compare : 0;
    if (const GRange* range = Loaded<GRange>(*this, kPageRangeKey))
        mPageRange = *range;
    if (const bool* even = Loaded<bool>(*this, kEvenKey))
        mEven = *even;
    if (const bool* odd = Loaded<bool>(*this, kOddKey))
        mOdd = *odd;
    if (const int32_t* number = Loaded<int32_t>(*this, kNumOfPagesKey))
        mNumOfPages = *number;
    if (const int32_t* divisor = Loaded<int32_t>(*this, kNumOfPagesMultipleKey))
        mNumOfPagesMultiple = *divisor;
    if (const int32_t* step = Loaded<int32_t>(*this, kNthValueKey))
        mNthValue = *step;
    if (const GString* first = Loaded<GString>(*this, kNthFirstKey))
        mNthFirst = *first;
    if (const GString* last = Loaded<GString>(*this, kNthLastKey))
        mNthLast = *last;
}

// The range is resolved into a separate copy for each document. The range as set keeps its
// relative bounds, so the same visitor can go on to a document of another length.
void GOVSelectPages::VisitDocument(GODocument* document) {
    const int32_t count = document->GetPageCount();
    if (GetID() == kByKindID && mSpecialPageType == kEveryNthPage) {
        // Texts that do not parse select no page; Validate reports them.
        mEffectiveRange.Clear();
        GRange parsed;
        if (parsed.Parse(NthRangeText()) == GRange::kParseOk)
            mEffectiveRange = parsed;
    } else {
        mEffectiveRange = mPageRange;
    }
    // This has to come before the base class starts the walk, because SelectPage tests page
    // numbers against the resolved range.
    mEffectiveRange.ResolveRelative(count);
    GOVDefaultSelect::VisitDocument(document);
}

// Number 7 qualifies if odd pages are wanted, number 8 if even ones are; with both flags on every
// number does.
bool GOVSelectPages::ParityQualifies(int32_t number) const {
    return selectpages::IsEven(number) ? mEven : mOdd;
}

// Judges the document by its page count, using the same parity and count tests as for pages: with
// even pages wanted, a document of 12 pages is selected and one of 11 is not.
bool GOVSelectPages::SelectDocument(GODocument* document) {
    const int32_t count = document->GetPageCount();
    if (GetID() == kRangeID) {
        switch (mPageType) {
        case kAllPagesOfRange:
            return true;
        case kEvenPagesOfRange:
            // The parity tested here is that of the page count; the range itself plays no part in
            // the document's answer.
            return selectpages::IsEven(count);
        case kOddPagesOfRange:
            return !selectpages::IsEven(count);
        default:
            return false;
        }
    }
    switch (mSpecialPageType) {
    case kLastPage:
        // Keeps the count for SelectPage, which compares page numbers with it. The document itself
        // is not selected for this kind.
        mLastPageNumber = count;
        return false;
    case kEvenOrOddPages:
        return ParityQualifies(count);
    case kByNumberOfPages:
        return ComparePageCount(mCompare, count, mNumOfPages, mNumOfPagesMultiple);
    default:
        return false;
    }
}

bool GOVSelectPages::SelectPage(GOPage* page) {
    // The page index starts at 0, while ranges, parity and the first and last page count from 1.
    const int32_t number = page->GetPageIndex() + 1;
    bool answer = false;
    if (GetID() == kRangeID) {
        const bool inRange = mEffectiveRange.Contains(number);
        switch (mPageType) {
        case kEvenPagesOfRange:
            answer = inRange && selectpages::IsEven(number);
            break;
        case kOddPagesOfRange:
            answer = inRange && !selectpages::IsEven(number);
            break;
        // Any other page type applies the range without a parity test.
        default:
            answer = inRange;
            break;
        }
        // The answer has to be stored on this early return too, or SelectObject would go on giving
        // the answer of an earlier page.
        mCurrentPageAnswer = answer;
        return answer;
    }
    GODocument* current = GOContextStack::CurrentDocument();
    switch (mSpecialPageType) {
    case kFirstPage:
        answer = number == 1;
        break;
    case kLastPage:
        // A negative number means that SelectDocument has not stored a count, as when a page is
        // processed without its document. The current document is then asked, and with none the
        // page does not qualify.
        if (mLastPageNumber >= 0)
            answer = number == mLastPageNumber;
        else
            answer = current && number == current->GetPageCount();
        break;
    case kEvenOrOddPages:
        answer = ParityQualifies(number);
        break;
    case kPageRange:
        // The parity flags narrow the range: with only even pages wanted, the range 3-6 gives 4
        // and 6.
        answer = ParityQualifies(number) && mEffectiveRange.Contains(number);
        break;
    case kByNumberOfPages:
        // The test does not look at the page number, so all pages of a document get the same
        // answer; without a current document it is false.
        answer = current && ComparePageCount(mCompare, current->GetPageCount(), mNumOfPages,
                                             mNumOfPagesMultiple);
        break;
    case kEveryNthPage:
        // A step below 1 (only a variable can bring one) selects no page.
        if (mNthValue >= 1 && mEffectiveRange.Contains(number) &&
            mEffectiveRange.GetIntervalCount() > 0) {
            // Steps are counted from the start of the first interval, not from page 1: a range
            // from 3 with a step of 4 gives 3, 7 and 11. The subtraction is done in 64 bits so
            // that it cannot overflow.
            const int64_t first = mEffectiveRange.StartAt(0).mValue;
            answer = (int64_t(number) - first) % mNthValue == 0;
        }
        break;
    default:
        break;
    }
    mCurrentPageAnswer = answer;
    return answer;
}

// Objects follow the page visited last, and the answer is false until a page has been judged.
bool GOVSelectPages::SelectObject(GOObject*) {
    return mCurrentPageAnswer;
}

// Leaving gives the same answer as entering as long as the page count and the settings have not
// changed; for the last-page kind it also stores the count again.
bool GOVSelectPages::SelectOnLeaveDocument(GODocument* document) {
    return SelectDocument(document);
}

// Registers one prototype for each id, because the id fixed at construction decides which settings
// are stored and which tests are run.
void CreateSelectPages(GOVisitorRegistration&) {
    Register(new GOVSelectPages(GOVSelectPages::kRangeID));
    Register(new GOVSelectPages(GOVSelectPages::kByKindID));
}
