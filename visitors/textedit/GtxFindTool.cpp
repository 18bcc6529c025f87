/*
 * Finds a string in the text of a document, one page at a time, and replaces hits in place. A page
 * is cut into records of text; the search matches its key against a record's joined text and walks
 * on through records, then pages. A hit has two forms: unit offsets with the found texts while a
 * record is only read, and a glyph selection once BeginEdit has split the record's texts for a
 * replacement. Commit turns the second form back into the first, and the search calls it before it
 * leaves a record. mPage is where to search and mSearchPage is the page the records belong to;
 * when they differ, the next search analyses the page anew.
 */
#include "visitors/textedit/GtxFindTool.h"

#include "core/geometry/GMatrix.h"
#include "core/streams/GException.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GODocumentMessages.h"
#include "model/GOObject.h"
#include "model/GOPage.h"
#include "model/elements/GOTextBase.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVChangeSplitInCharacters.h"
#include "visitors/library/GOVSelectObjects.h"
#include "visitors/services/GotPageContentSaver.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextGlyphBase.h"
#include "visitors/textedit/GtxGatherTextItemsVisitor.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxLayoutType.h"
#include "visitors/textedit/GtxSelection.h"
#include "visitors/textedit/GtxSelectionRange.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"
#include "visitors/textedit/GtxTextLineBuilder.h"
#include "visitors/textedit/GtxTextUnits.h"

#include <algorithm>

namespace {
namespace findtool {

constexpr int32_t kDocumentClosing = 707;
constexpr int32_t kBlockMode = 1;
constexpr int32_t kLineFamily = 0;
constexpr int32_t kParagraphFamily = 1;
// 180 / pi: the record's angle is multiplied by it when the edit text is built.
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int32_t kTextGlyphs = GtxEditTextGlyphBase::kTextMask;

// Knows the six ASCII blanks only: a no-break space (U+00A0) counts as text.
bool IsBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u'\f' ||
           unit == u'\v';
}

// An empty string counts as blank too, since all_of holds for no elements. FindNext does not start
// a search for an empty text, so this case does not reach AnalysePage.
bool AllBlank(const std::u16string& units) {
    return std::all_of(units.begin(), units.end(), IsBlank);
}

// A null text and one without Unicode both read as empty: they add no units, and the offsets of
// the texts around them stay in step.
std::u16string TextUnits(const GOTextBase* text) {
    GString unicode;
    if (text == nullptr || !text->GetUnicodeText(unicode))
        return std::u16string();
    return GtxUnitsOf(unicode);
}

// Compares the document behind the handles, so two GADoc objects for the same document match. A
// null page, or one without a document, matches none.
bool OfDocument(const GOPage* page, const GADoc& doc) {
    const GODocument* document = page ? page->GetDocument() : nullptr;
    return document != nullptr && document->GetPDFDoc().GetDocImp() == doc.GetDocImp();
}

// Hit offsets are counted in this measure, UTF-16 units rather than characters: U+1D11E counts as
// 2.
int32_t UnitCount(const GOTextBase* text) {
    return int32_t(TextUnits(text).size());
}

// The UTF-16 units of the text cut into whole characters (a surrogate pair stays together).
std::vector<std::u16string> Characters(const std::u16string& units) {
    std::vector<std::u16string> characters;
    for (size_t i = 0; i < units.size(); ++i) {
        // A high surrogate without a low one behind it goes in alone, so no unit is lost. The
        // units 0041 D834 DD1E give two entries, of one unit and of two.
        const bool pair = units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size() &&
                          units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        characters.push_back(units.substr(i, pair ? 2 : 1));
        if (pair)
            ++i;
    }
    return characters;
}

// The texts of the hit's units [start, end) among texts laid one after the other.
void TextsOverlapping(const GTable<GOTextBase*>& texts, const std::vector<int32_t>& lengths,
                      int32_t start, int32_t end, GTable<GOTextBase*>& out) {
    // lengths needs one entry for each entry of texts. With lengths 3, 4, 2 and the range [2, 5),
    // the first text covers 0 to 3 and is taken since 2 < 3, the second reaches 7 and is taken as
    // the one that holds the end, and the loop stops before the third.
    int32_t from = 0;
    for (int32_t i = 0; i < texts.GetCount() && from < end; ++i) {
        const int32_t to = from + lengths[size_t(i)];
        // The test against end also takes a text for an empty range: with lengths 3 and 4 and
        // start = end = 3, the first text is the answer.
        if (texts[i] != nullptr && (to >= end || start < to))
            out.Append(texts[i]);
        if (to >= end)
            break;
        from = to;
    }
}

// The items the report holds for the texts, in the texts' order, each text once: the texts a
// gathering did not meet are left out, so that order and items always match.
void MatchItems(const std::vector<GOTextBase*>& texts, const GtxTextInfoReport& report,
                GtxTextInfoReport& items, GTable<GOTextBase*>& order) {
    for (GOTextBase* text : texts) {
        if (text == nullptr || order.IndexOf(text) >= 0)
            continue;
        for (int32_t i = 0; i < report.GetCount(); ++i) {
            const GtxTextInfo& item = *report.GetItem(i);
            if (item.GetText() != text)
                continue;
            // A copy goes in, so the report keeps its own item. The first item that fits a text
            // wins, and items.GetItem(i) describes order[i].
            items.Append(new GtxTextInfo(item));
            order.Append(text);
            break;
        }
    }
}

// Texts without an object are passed over, so owners can be shorter than texts and the two must
// not be read with one index.
void AppendOwners(const GTable<GOTextBase*>& texts, GTable<GOObject*>& owners) {
    for (int32_t i = 0; i < texts.GetCount(); ++i)
        if (texts[i] != nullptr)
            if (GOObject* object = texts[i]->GetObject())
                owners.Append(object);
}

// The selected texts' items gathered over the page, the selection popped again.
void GatherInto(GtxFindTool& tool, const GTable<GOObject*>& owners, GtxTextInfoReport& report) {
    // The run works on mSearchPage. Without one, RunActions does nothing and the report comes back
    // as it went in.
    GOVTable table;
    table.AppendVisitor(new GOVSelectObjects(owners));
    table.AppendVisitor(new GtxGatherTextItemsVisitor(1, &report));
    table.AppendVisitor(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    tool.RunActions(table);
}

} // namespace findtool
} // namespace

GtxFindTool::GtxFindTool() {
    // These two messages are what clears mPage and mSearchPage when a document closes or a page is
    // let go; without them the tool would go on using pages that are gone.
    GReceiver<GADoc>::Connect(findtool::kDocumentClosing);
    GReceiver<GOPage*>::Connect(kPageWillBeReleased);
}

// Nothing is written back: a pending edit goes with the tool.
GtxFindTool::~GtxFindTool() = default;

// Gives out a counted reference, so that a caller such as SearchFromCurrentPage keeps the page
// alive while it works on it.
GSharedObject<GOPage> GtxFindTool::GetPage() const {
    return GSharedObject<GOPage>(mPage);
}

void GtxFindTool::SetPage(GOPage* page) {
    // Listeners hear only of a change between no page and some page; going from one page to
    // another is silent. mSearchPage stays as it is, and the mismatch makes the next search load
    // the new page.
    const bool stateChanged = (mPage == nullptr) != (page == nullptr);
    mPage = page;
    if (stateChanged)
        Notify(kStateChanged);
}

void GtxFindTool::SetSearchText(const GString& text) {
    const std::u16string units = GtxUnitsOf(text);
    const std::u16string old = GtxUnitsOf(mSearchText);
    if (units == old)
        return;
    // Whether there is a text to search for is part of the state FindNext reports, so a change
    // between empty and not empty is told separately.
    const bool emptinessChanged = units.empty() != old.empty();
    // The cached record text can stay: it depends on the record and the case setting, not on the
    // text searched for.
    mSearchText = text;
    mWhitespaceOnly = findtool::AllBlank(units);
    Notify(kSettingsChanged);
    if (emptinessChanged)
        Notify(kStateChanged);
}

void GtxFindTool::SetCaseSensitive(bool caseSensitive) {
    if (caseSensitive == mCaseSensitive)
        return;
    mCaseSensitive = caseSensitive;
    // The cache holds upper-cased text while case is ignored, so it cannot serve the other
    // setting.
    ForgetRecordText();
    Notify(kSettingsChanged);
}

void GtxFindTool::SetStayOnPage(bool stayOnPage) {
    if (stayOnPage == mStayOnPage)
        return;
    mStayOnPage = stayOnPage;
    Notify(kSettingsChanged);
}

// Reads whichever form the hit has: mFoundTexts without an edit, the glyph selection with one.
// After a search that ran out of pages there is no hit, whatever the other fields hold.
bool GtxFindTool::HasHit() const {
    if (mWrapped || mCurrentRecord < 0)
        return false;
    if (!mEditText)
        return mFoundTexts.GetCount() > 0;
    int32_t first = -1;
    int32_t last = -1;
    if (!EditSpan(first, last))
        return false;
    // One text glyph whose text still has an object is enough; glyphs of other kinds in the span
    // do not count.
    for (int32_t i = first; i <= last; ++i) {
        GtxEditTextGlyphBase* glyph = mEditText->GetGlyph(i);
        if ((glyph->GetKind() & findtool::kTextGlyphs) && glyph->GetText() &&
            glyph->GetText()->GetObject())
            return true;
    }
    return false;
}

// Adds to out without clearing it, and reads the hit in the same two forms as HasHit.
void GtxFindTool::CollectFoundObjects(GTable<GOObject*>& out) const {
    if (mWrapped)
        return;
    if (!mEditText) {
        for (int32_t i = 0; i < mFoundTexts.GetCount(); ++i)
            if (GOObject* object = mFoundTexts[i]->GetObject())
                out.Append(object);
        return;
    }
    int32_t first = -1;
    int32_t last = -1;
    if (!EditSpan(first, last))
        return;
    for (int32_t i = first; i <= last; ++i) {
        GtxEditTextGlyphBase* glyph = mEditText->GetGlyph(i);
        if ((glyph->GetKind() & findtool::kTextGlyphs) && glyph->GetText())
            if (GOObject* object = glyph->GetText()->GetObject())
                out.Append(object);
    }
}

// A bare caret selects nothing: replacing at it would take the glyph after it for the hit.
bool GtxFindTool::EditSpan(int32_t& first, int32_t& last) const {
    const GtxSelectionRange& range = mEditText->GetSelection().GetRange();
    if (GtxSelection::IsEmpty(range) || range.mAnchor == range.mActive)
        return false;
    if (!mEditText->GetSelection().GetSpan(first, last))
        return false;
    // Both indices are inclusive and are cut to the glyphs there are. With no glyphs last becomes
    // -1 and the comparison below turns the span down.
    first = std::max(first, 0);
    last = std::min(last, mEditText->GetGlyphCount() - 1);
    return first <= last;
}

// The text as it stands in the document; SearchedRecordText is the cached form that is upper-cased
// when case is ignored.
std::u16string GtxFindTool::RecordText(const GtxTextLineRecord& record) {
    std::u16string text;
    for (int32_t i = 0; i < record.mItems.GetCount(); ++i)
        text += findtool::TextUnits(record.mItems[i].mText);
    return text;
}

// Case is ignored by upper-casing both sides, so the searched text must go through the same
// function, as it does in SearchedRecordText and FindInEditText.
std::u16string GtxFindTool::Key() const {
    const std::u16string key = GtxUnitsOf(mSearchText);
    return mCaseSensitive ? key : GtxUpperCasedUnits(key);
}

// An offset of -1 means no position. The current record and an open edit are left alone, so a
// caller that wants the edit written back calls Commit first.
void GtxFindTool::ClearHit() {
    mFoundTexts.RemoveAll();
    mHitStart = -1;
    mHitEnd = -1;
    mWrapped = false;
}

bool GtxFindTool::FindNext(bool forward, bool notify) {
    // The three values are taken before the search, which can change the page, the hit and the
    // found texts; the notifications below compare against them.
    const bool hadHit = HasHit();
    const bool hadSearchable = mPage != nullptr && !mSearchText.IsEmpty();
    const bool hadFound = mFoundTexts.GetCount() > 0;
    bool result = false;
    if (mSearchText.IsEmpty())
        ClearHit();
    else
        result = SearchAndWalkPages(forward);
    if (notify) {
        // Losing a hit is a change as well. If the last hit of the document was current and the
        // search forward finds no more, listeners get kHitChanged and then kNotFoundForward.
        if (result || hadHit)
            Notify(kHitChanged);
        const bool searchable = mPage != nullptr && !mSearchText.IsEmpty();
        const bool found = mFoundTexts.GetCount() > 0;
        if (hadSearchable != searchable || hadFound != found)
            Notify(kStateChanged);
        if (!result)
            Notify(forward ? kNotFoundForward : kNotFoundBackward);
    }
    return result;
}

// A search that finds nothing on its page walks on to the next page by a loop rather than by a
// call per page, so that a long document without the text does not deepen the stack.
bool GtxFindTool::SearchAndWalkPages(bool forward) {
    bool result = SearchFromCurrentPage(forward);
    // Cleared after the search, not before: SearchFromCurrentPage reads the flag left by the
    // previous call to see whether it has to start over from the other end of the document.
    mWrapped = false;
    while (!result) {
        if (!NextPage(forward)) {
            // Remembers that the pages ran out. In a document of three pages a forward search that
            // fails on the last one stops here, and the next forward search begins on the first
            // page.
            mWrapped = true;
            break;
        }
        result = SearchFromCurrentPage(forward);
        mWrapped = false;
    }
    return result;
}

bool GtxFindTool::SearchFromCurrentPage(bool forward) {
    const GSharedObject<GOPage> page = GetPage();
    // On a page already loaded the search first goes on behind the current hit in the same record;
    // only when that fails does it move to another record.
    if (page.Get() == mSearchPage && FindInRecord(forward))
        return true;
    if (page.Get() != mSearchPage) {
        // Must come before mSearchPage and mRecords change: Commit runs its actions on mSearchPage
        // and writes the joined texts into the current record.
        Commit();
        ClearHit();
        mSearchPage = page.Get();
        mCurrentRecord = -1;
        mRecords.RemoveAll();
        ForgetRecordText();
        if (!page.IsNull()) {
            AnalysePage(*page);
            // One step outside the list, so that the step in NextRecordContaining lands on the
            // first record going forward and on the last going backward.
            mCurrentRecord = forward ? -1 : mRecords.GetCount();
            if (NextRecordContaining(forward) && FindInRecord(forward))
                return true;
        }
    }
    Commit();
    if (mWrapped) {
        // ClearHit also clears mWrapped, so the nested walk cannot reach this branch again and the
        // nesting is one level deep. With mStayOnPage the page does not move and the walk starts
        // over on the same records.
        ClearHit();
        MoveToDocumentEnd(forward);
        return SearchAndWalkPages(forward);
    }
    return NextRecordContaining(forward) && FindInRecord(forward);
}

void GtxFindTool::AnalysePage(GOPage& page) {
    // The cache is known by its record index alone, so record 0 of a new page would otherwise be
    // answered with the text of the old record 0.
    ForgetRecordText();
    GtxTextLineBuilder builder(page, findtool::kBlockMode);
    builder.Run();
    builder.ExtractRecords(mRecords);
    if (mWhitespaceOnly)
        builder.AddBlankLineRecords(mRecords);
}

// The end meant is the one the direction starts from: page 0 going forward, the last page going
// backward. Only mPage moves; the records are loaded by the search that follows.
void GtxFindTool::MoveToDocumentEnd(bool forward) {
    if (mStayOnPage || mPage == nullptr || mPage->GetDocument() == nullptr)
        return;
    GODocument& document = *mPage->GetDocument();
    const int32_t count = document.GetPageCount();
    if (count <= 0)
        return;
    const GSharedObject<GOPage> end = document.GetPage(forward ? 0 : count - 1);
    SetPage(end.Get());
}

// False at both ends of the document and under mStayOnPage, which the caller takes as having run
// out of pages. With 5 pages, going forward from index 4 gives 5 and fails.
bool GtxFindTool::NextPage(bool forward) {
    if (mStayOnPage || mPage == nullptr || mPage->GetDocument() == nullptr)
        return false;
    GODocument& document = *mPage->GetDocument();
    const int32_t index = mPage->GetPageIndex() + (forward ? 1 : -1);
    if (index < 0 || index >= document.GetPageCount())
        return false;
    const GSharedObject<GOPage> next = document.GetPage(index);
    SetPage(next.Get());
    return true;
}

bool GtxFindTool::NextRecordContaining(bool forward) {
    const std::u16string key = Key();
    const int32_t count = mRecords.GetCount();
    // Steps before looking, so the current record is left behind even if it holds the key. A
    // failed search parks the index at -1 or at count, and both are valid starts for either
    // direction: with 3 records, forward from 3 gives 0 and backward from -1 gives 2.
    if (forward)
        mCurrentRecord = mCurrentRecord < count ? mCurrentRecord + 1 : (count > 0 ? 0 : -1);
    else
        mCurrentRecord = mCurrentRecord < 0 ? count - 1 : mCurrentRecord - 1;
    while (mCurrentRecord >= 0 && mCurrentRecord < count) {
        const std::u16string& text = SearchedRecordText();
        if (text.find(key) != std::u16string::npos) {
            // An empty hit at the edge the search comes from, so that FindInRecord looks through
            // the whole record. mFoundTexts is not filled here: FindInRecord has to follow.
            const int32_t at = forward ? 0 : int32_t(text.size());
            mHitStart = at;
            mHitEnd = at;
            return true;
        }
        mCurrentRecord += forward ? 1 : -1;
    }
    mCurrentRecord = forward ? -1 : count;
    return false;
}

// mCurrentRecord must be a valid index. The reference and the lengths point into the cache and
// hold until it is next filled or forgotten, so a caller that changes them, as the backward search
// does, copies them first.
const std::u16string& GtxFindTool::SearchedRecordText(const std::vector<int32_t>** lengths) {
    if (mCachedRecord != mCurrentRecord || mCachedCaseSensitive != mCaseSensitive) {
        const GtxTextLineRecord& record = *mRecords[mCurrentRecord];
        mCachedText.clear();
        mCachedLengths.clear();
        for (int32_t i = 0; i < record.mItems.GetCount(); ++i) {
            const std::u16string units = findtool::TextUnits(record.mItems[i].mText);
            // One length per item, zeros included, so that the indices match the record's. They
            // are counted before upper-casing, so the offsets rely on GtxUpperCasedUnits keeping
            // the number of units.
            mCachedLengths.push_back(int32_t(units.size()));
            mCachedText += units;
        }
        if (!mCaseSensitive)
            mCachedText = GtxUpperCasedUnits(mCachedText);
        mCachedRecord = mCurrentRecord;
        mCachedCaseSensitive = mCaseSensitive;
    }
    if (lengths)
        *lengths = &mCachedLengths;
    return mCachedText;
}

bool GtxFindTool::FindInRecord(bool forward) {
    // Emptied before anything can fail, so a search without a result leaves no old texts behind as
    // a hit.
    mFoundTexts.RemoveAll();
    std::u16string key = Key();
    const size_t n = key.size();
    if (mCurrentRecord < 0 || mCurrentRecord >= mRecords.GetCount() || n < 1)
        return false;
    // With an edit open the record's texts are glyphs that may have been replaced since, so the
    // text is put together from the glyphs and the position comes from the selection.
    if (mEditText) {
        std::u16string text;
        const GtxGlyphNavigator& navigator = mEditText->GetNavigator();
        for (int32_t i = navigator.FindGlyph(findtool::kTextGlyphs, 0, true); i >= 0;
             i = navigator.FindGlyph(findtool::kTextGlyphs, i, true))
            text += findtool::TextUnits(mEditText->GetGlyph(i)->GetText());
        return FindInEditText(forward, std::move(text), std::move(key));
    }
    const GtxTextLineRecord& record = *mRecords[mCurrentRecord];
    const std::vector<int32_t>* cachedLengths = nullptr;
    std::u16string text = SearchedRecordText(&cachedLengths);
    std::vector<int32_t> lengths = *cachedLengths;
    const int32_t length = int32_t(text.size());
    GTable<GOTextBase*> texts;
    for (int32_t i = 0; i < record.mItems.GetCount(); ++i)
        texts.Append(record.mItems[forward ? i : record.mItems.GetCount() - 1 - i].mText);
    // Backward is a forward search in reversed text. In "abcab" with the key "ab" and the hit at
    // [3, 5), the text becomes "bacba", the key "ba" and the start 5 - 3 = 2; the match at 3 turns
    // back into [0, 2).
    if (!forward) {
        std::reverse(text.begin(), text.end());
        std::reverse(key.begin(), key.end());
        std::reverse(lengths.begin(), lengths.end());
    }
    // Goes on from the edge of the last hit, so hits do not overlap: "aa" is found once in "aaa".
    // The clamp turns an offset of -1 into the edge the direction starts from.
    const int32_t start = std::clamp(forward ? mHitEnd : length - mHitStart, 0, length);
    const size_t found = text.find(key, size_t(start));
    if (found == std::u16string::npos)
        return false;
    const int32_t p = int32_t(found);
    const int32_t end = p + int32_t(n);
    // texts, lengths, p and end are all in search order here, so going backward mFoundTexts lists
    // the last text of the hit first. The offsets below are turned back into reading order.
    findtool::TextsOverlapping(texts, lengths, p, end, mFoundTexts);
    mHitStart = forward ? p : length - end;
    mHitEnd = forward ? end : length - p;
    return true;
}

bool GtxFindTool::FindInEditText(bool forward, std::u16string text, std::u16string key) {
    if (!mCaseSensitive)
        text = GtxUpperCasedUnits(text);
    const int32_t length = int32_t(text.size());
    const int32_t n = int32_t(key.size());
    const GtxSelectionRange range = mEditText->GetSelection().GetRange();
    if (!forward) {
        std::reverse(text.begin(), text.end());
        std::reverse(key.begin(), key.end());
    }
    // Forward goes on from the active end of the selection, backward from its anchor, so the
    // selected hit is not found again.
    const int32_t from = forward ? GlyphToChar(range.mActive) : length - GlyphToChar(range.mAnchor);
    const size_t found = text.find(key, size_t(std::clamp(from, 0, length)));
    if (found == std::u16string::npos)
        return false;
    const int32_t p = int32_t(found);
    // The end in reading order for both directions, with the start n units before it. Backward
    // with length 10, a key of 3 units and a match at 2, the end is 8 and the hit is [5, 8).
    const int32_t end = forward ? p + n : length - p;
    SelectUnits(end - n, end);
    return true;
}

// Counts the units of the text glyphs before the index, so an index behind the last glyph gives
// the full length. If glyph 0 reads "fi", glyph 1 stands at unit 2. Gives -1 for a negative index
// or without an edit.
int32_t GtxFindTool::GlyphToChar(int32_t glyph) const {
    if (glyph < 0 || !mEditText)
        return -1;
    const GtxGlyphNavigator& navigator = mEditText->GetNavigator();
    int32_t units = 0;
    for (int32_t i = navigator.FindGlyph(findtool::kTextGlyphs, 0, true); i >= 0 && i < glyph;
         i = navigator.FindGlyph(findtool::kTextGlyphs, i, true))
        units += findtool::UnitCount(mEditText->GetGlyph(i)->GetText());
    return units;
}

// A glyph's text may hold more than one unit (a ligature reads "fi") or none (a glyph without
// Unicode): the selection starts at the first glyph whose units reach past start and ends behind
// the last glyph that starts before end. Units that reach past the last glyph end at the end
// glyph, and nothing selected is a caret at the start: a backward search then goes on from there,
// not from before the block.
void GtxFindTool::SelectUnits(int32_t start, int32_t end) {
    const GtxGlyphNavigator& navigator = mEditText->GetNavigator();
    int32_t anchor = -1;
    int32_t last = -1;
    int32_t before = 0;
    for (int32_t i = navigator.FindGlyph(findtool::kTextGlyphs, 0, true); i >= 0;
         i = navigator.FindGlyph(findtool::kTextGlyphs, i, true)) {
        const int32_t units = findtool::UnitCount(mEditText->GetGlyph(i)->GetText());
        // With glyphs reading "fi" and "n" and the units [1, 3), glyph 0 reaches to 2, past the
        // start, and becomes the anchor; glyph 1 starts at 2, before the end, and becomes the
        // last, so the active end is 2.
        if (anchor < 0 && before + units > start)
            anchor = i;
        if (before >= end)
            break;
        last = i;
        before += units;
    }
    if (anchor < 0 && start >= 0)
        anchor = mEditText->GetGlyphCount() - 1;
    int32_t active = anchor;
    if (start < end && last >= anchor)
        active = last + 1;
    mEditText->GetSelection().Set(anchor, active, start < end ? 1 : 0);
    mEditText->GetNavigator().SetCaret(anchor);
    // Keeps the units asked for, not those the glyphs cover; Replace compares the two to see
    // whether the hit falls on glyph borders.
    mSelectedStart = start;
    mSelectedEnd = end;
}

// Runs the visitors on mSearchPage, in the table's order. True also when there is no page, with
// nothing run.
bool GtxFindTool::RunActions(GOVTable& table) {
    GOPage* page = mSearchPage;
    if (page == nullptr)
        return true;
    GODocument* document = page->GetDocument();
    table.Expand();
    const GTable<GOVisitorBase*>& visitors = table.Visitors();
    // Takes the document off the context stack on every way out, also when a visitor throws, and
    // pops only what it has set.
    struct CurrentDocument {
        explicit CurrentDocument(GODocument* document) {
            if (document)
                mToken = GOContextStack::SetCurrentDocument(document);
            mSet = document != nullptr;
        }
        ~CurrentDocument() {
            if (mSet)
                GOContextStack::Pop(mToken);
        }
        GOContextStack::Token mToken{};
        bool mSet = false;
    } current(document);
    int32_t finished = 0;
    try {
        // Every visitor is prepared and shown the document before the first one touches the page.
        for (int32_t i = 0; i < visitors.GetCount(); ++i) {
            visitors[i]->PrepareRun();
            visitors[i]->PrepareRecordConfiguration();
            if (document)
                document->Process(*visitors[i]);
        }
        for (int32_t i = 0; i < visitors.GetCount(); ++i)
            page->Process(*visitors[i]);
        // Saved once the last visitor has been over the page, so that the content holds all their
        // changes, and before they leave the document.
        GotPageContentSaver::Instance()->SaveContent(page);
        // finished moves on only after FinishRun has returned, so the catch below begins with the
        // first visitor whose finish did not complete.
        for (; finished < visitors.GetCount(); ++finished) {
            GOVisitorBase& visitor = *visitors[finished];
            if (document)
                visitor.LeaveDocument(document);
            visitor.ReservedHook();
            visitor.FinishRun();
        }
    } catch (...) {
        // Every visitor finishes its run, also after a failed one.
        for (int32_t i = finished; i < visitors.GetCount(); ++i)
            visitors[i]->FinishRun();
        throw;
    }
    return true;
}

bool GtxFindTool::BeginEdit() {
    if (mEditText)
        return true;
    if (mSearchPage == nullptr || mCurrentRecord < 0 || mCurrentRecord >= mRecords.GetCount())
        return false;
    GtxTextLineRecord& record = *mRecords[mCurrentRecord];
    // The texts are copied out because the run may split them; afterwards they serve as keys into
    // the split map, and the record is emptied.
    GTable<GOTextBase*> texts;
    for (int32_t i = 0; i < record.mItems.GetCount(); ++i)
        texts.Append(record.mItems[i].mText);
    GTable<GOObject*> owners;
    findtool::AppendOwners(texts, owners);

    GOVSplitMap split;
    GtxTextInfoReport report(0);
    {
        GOVTable table;
        auto splitter = std::make_unique<GOVChangeSplitInCharacters>();
        splitter->SetSplitMap(&split);
        // The order matters: the splitter works on the selection, the gathering comes after it so
        // that it meets the pieces, and the last visitor takes the selection off again.
        table.AppendVisitor(new GOVSelectObjects(owners));
        table.AppendVisitor(splitter.release());
        table.AppendVisitor(new GtxGatherTextItemsVisitor(1, &report));
        table.AppendVisitor(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
        try {
            RunActions(table);
        } catch (...) {
            // Some texts may be split away already: the record and the hit keep none rather than
            // freed ones.
            record.mItems.RemoveAll();
            ForgetRecordText();
            ClearHit();
            throw;
        }
    }
    ForgetRecordText();
    std::vector<GOTextBase*> pieces;
    bool wasSplit = false;
    for (int32_t i = 0; i < texts.GetCount(); ++i) {
        // A text the map does not know was not split and is its own piece; the pieces keep the
        // record's reading order.
        const GTable<GOTextBase*>* characters = split.Find(GOVSplitTextKey{texts[i]});
        if (!characters) {
            pieces.push_back(texts[i]);
            continue;
        }
        wasSplit = true;
        for (int32_t c = 0; c < characters->GetCount(); ++c)
            pieces.push_back((*characters)[c]);
    }
    GtxTextInfoReport items(report.GetMode());
    GTable<GOTextBase*> order;
    findtool::MatchItems(pieces, report, items, order);
    // The split texts are gone from the page: the record holds the pieces from now on.
    record.mItems.RemoveAll();
    for (int32_t i = 0; i < items.GetCount(); ++i)
        record.mItems.Append(
            GtxTextRecordItem{items.GetItem(i)->GetText(), items.GetItem(i)->GetMatrix()});
    if (items.GetCount() == 0) {
        // The found texts may be among the split ones.
        ClearHit();
        return false;
    }

    GMatrix pageMatrix;
    mSearchPage->GetPageMatrix(pageMatrix);
    mEditText = std::make_shared<GtxEditText>(
        items, record.mAngle * findtool::kDegreesPerRadian, pageMatrix,
        GtxLayoutType{findtool::kParagraphFamily, record.mAlignment}, &order);
    // The number of lines is asked of the edit text once it is built; with at most one the layout
    // changes from the paragraph to the line family.
    if (mEditText->GetNavigator().LineCount() <= 1)
        mEditText->SetLayoutType(GtxLayoutType{findtool::kLineFamily, record.mAlignment});
    // The offsets carry over to the glyphs because they count units, which cutting a text into
    // characters does not change.
    if (mHitStart != -1 && mHitEnd != -1) {
        SelectUnits(mHitStart, mHitEnd);
    } else {
        const int32_t first = mEditText->GetNavigator().FirstContentIndex();
        mEditText->GetSelection().Set(first, first, 1);
        mEditText->GetNavigator().SetCaret(first);
        // -1 switches off the check in Replace that compares the selection with the units searched
        // for.
        mSelectedStart = -1;
        mSelectedEnd = -1;
    }
    // From here the selection is the hit. The offsets are set again by Commit, which reads them
    // back from the glyphs.
    mFoundTexts.RemoveAll();
    mHitStart = -1;
    mHitEnd = -1;
    mWrapped = false;
    // Splitting put other texts in the place of the found ones, so listeners that hold the hit's
    // objects have to collect them again.
    if (wasSplit)
        Notify(kHitChanged);
    return true;
}

// Puts the new characters behind the hit, then deletes the hit, reflows and runs everything as one
// table. An empty replacement just deletes the hit and leaves a caret, which HasHit does not
// count.
void GtxFindTool::Replace() {
    if (mCurrentRecord < 0 || !HasHit() || !BeginEdit())
        return;
    GtxEditText& edit = *mEditText;
    GtxGlyphNavigator& navigator = edit.GetNavigator();
    const GtxSelectionRange kept = edit.GetSelection().GetRange();
    int32_t first = -1;
    int32_t last = -1;
    if (!EditSpan(first, last))
        return;
    // Taken before any glyph changes, as the place where the new text is selected afterwards.
    const int32_t start = GlyphToChar(first);
    // A hit that starts or ends inside a glyph of several units (a part of a ligature) cannot be
    // replaced without the rest of that glyph: it stays.
    if (mSelectedStart >= 0 && (start != mSelectedStart || GlyphToChar(last + 1) != mSelectedEnd))
        return;
    // Inserting behind the hit keeps first and last valid for DeleteGlyphs, and a failed insertion
    // finds the old glyphs still there.
    const int32_t at = navigator.NextContent(last, true);
    const std::u16string units = GtxUnitsOf(mReplacement);
    // Declared before the edit is dropped on a failure: glyphs never outlive the texts the table
    // owns.
    GOVTable table;
    try {
        navigator.SetCaret(at);
        int32_t inserted = 0;
        for (const std::u16string& character : findtool::Characters(units)) {
            if (!edit.InsertCharacter(GtxTextOf(character), navigator.GetCaret(), *mSearchPage,
                                      table)) {
                // The texts of the characters already in are the table's until it runs: their
                // glyphs go before the texts do, so that nothing points at a freed text.
                edit.DropGlyphs(at, at + inserted - 1);
                table.Clear();
                edit.AddUpdateGlyphs(table);
                RunActions(table);
                edit.GetSelection().SetRange(kept);
                navigator.SetCaret(kept.mAnchor);
                return;
            }
            ++inserted;
        }
        edit.DeleteGlyphs(first, last, table);
        edit.Reflow(table);
        edit.AddUpdateGlyphs(table);
        RunActions(table);
    } catch (...) {
        // The edit's glyphs may point at texts the table frees or the run left half placed: the
        // edit goes, and the record and the hit keep nothing of it.
        mEditText.reset();
        if (mCurrentRecord >= 0 && mCurrentRecord < mRecords.GetCount())
            mRecords[mCurrentRecord]->mItems.RemoveAll();
        ClearHit();
        ForgetRecordText();
        throw;
    }
    // Selects the new text, so a forward search goes on behind it: replacing "a" with "aa" does
    // not find its own result.
    SelectUnits(start, start + int32_t(units.size()));
    Notify(kHitChanged);
}

// Joins the glyphs back into texts, puts those into the current record and expresses the hit in
// offsets and found texts again. Does nothing without an edit, so callers need not check.
void GtxFindTool::Commit() {
    if (!mEditText)
        return;
    // A reference of its own: the runs below may lead to the page being dropped, which resets
    // mEditText while this edit is still in use.
    const std::shared_ptr<GtxEditText> edit = mEditText;
    try {
        const GtxSelectionRange range = edit->GetSelection().GetRange();
        // Read before the join, while the glyph indices still mean something; the offsets count
        // units and can be used with the joined texts.
        mHitStart = GlyphToChar(range.mAnchor);
        mHitEnd = GlyphToChar(range.mActive);
        GTable<GOTextBase*> kept;
        {
            GOVTable join;
            edit->JoinGlyphs(kept, join, true);
            RunActions(join);
            join.Clear();
        }
        GTable<GOObject*> owners;
        findtool::AppendOwners(kept, owners);
        GtxTextInfoReport report(0);
        // Gathers again after the join because the record needs a matrix for each text it keeps.
        findtool::GatherInto(*this, owners, report);
        GTable<GOTextBase*> texts;
        std::vector<int32_t> lengths;
        if (mCurrentRecord >= 0 && mCurrentRecord < mRecords.GetCount()) {
            GtxTextLineRecord& record = *mRecords[mCurrentRecord];
            record.mItems.RemoveAll();
            for (int32_t i = 0; i < kept.GetCount(); ++i) {
                // A text the gathering does not describe has no matrix: it is left out.
                for (int32_t k = 0; k < report.GetCount(); ++k) {
                    const GtxTextInfo& item = *report.GetItem(k);
                    // The second test keeps a text that stands twice in kept from entering the
                    // record twice.
                    if (item.GetText() != kept[i] || texts.IndexOf(kept[i]) >= 0)
                        continue;
                    record.mItems.Append(GtxTextRecordItem{kept[i], item.GetMatrix()});
                    texts.Append(kept[i]);
                    lengths.push_back(findtool::UnitCount(kept[i]));
                    break;
                }
            }
        }
        mFoundTexts.RemoveAll();
        // texts and lengths were filled side by side above, as the overlap needs them. From here
        // HasHit and CollectFoundObjects read mFoundTexts.
        findtool::TextsOverlapping(texts, lengths, mHitStart, mHitEnd, mFoundTexts);
    } catch (...) {
        // The record's texts may have been joined away: it keeps none rather than freed ones.
        if (mCurrentRecord >= 0 && mCurrentRecord < mRecords.GetCount())
            mRecords[mCurrentRecord]->mItems.RemoveAll();
        mFoundTexts.RemoveAll();
        mEditText.reset();
        ForgetRecordText();
        throw;
    }
    // Last, because GlyphToChar above still needs the edit.
    mEditText.reset();
    ForgetRecordText();
}

void GtxFindTool::ForgetSearchPage() {
    // A release told again while the pending edit is written back (a run fetching another page
    // purges the cache) is the same one: the outer call drops the page when it is done.
    if (mForgetting)
        return;
    mForgetting = true;
    bool hadHit = false;
    try {
        // Asked before Commit, which changes the form of the hit and can lose it.
        hadHit = HasHit();
        // The page stays alive while its edit is written back, whoever lets it go meanwhile.
        const GSharedObject<GOPage> keep(mSearchPage);
        try {
            Commit();
        } catch (const GException&) {
            // The page goes away all the same; its pending edit is lost.
        }
    } catch (...) {
        // For failures other than a GException the page is dropped too before the exception goes
        // on; otherwise mForgetting would stay set and later releases would be ignored.
        DropSearchPage();
        throw;
    }
    DropSearchPage();
    // Told after the drop, so that listeners who ask the tool find neither the page nor its hit.
    if (hadHit) {
        Notify(kHitChanged);
        Notify(kStateChanged);
    }
}

// Writes nothing back: a pending edit is lost unless Commit ran before. It also ends the guard of
// ForgetSearchPage, so both ways out of that method have to pass through here.
void GtxFindTool::DropSearchPage() {
    mEditText.reset();
    ForgetRecordText();
    mFoundTexts.RemoveAll();
    mHitStart = -1;
    mHitEnd = -1;
    mSearchPage = nullptr;
    mRecords.RemoveAll();
    mCurrentRecord = -1;
    mWrapped = false;
    mForgetting = false;
}

void GtxFindTool::Receive(int32_t id, const GADoc& doc) {
    if (id != findtool::kDocumentClosing)
        return;
    // mPage goes first, so it is already empty when ForgetSearchPage writes back the edit and
    // calls the listeners.
    if (findtool::OfDocument(mPage, doc))
        mPage = nullptr;
    if (findtool::OfDocument(mSearchPage, doc))
        ForgetSearchPage();
}

void GtxFindTool::Receive(int32_t id, GOPage* const& page) {
    if (id != kPageWillBeReleased || page == nullptr)
        return;
    // The two pages are checked separately: after SetPage they can differ, and the page let go may
    // be either one or both.
    if (page == mPage)
        mPage = nullptr;
    if (page == mSearchPage)
        ForgetSearchPage();
}
