#include "visitors/textedit/GtxFindTool.h"

#include "model/GODocument.h"
#include "model/GODocumentMessages.h"
#include "model/GOPage.h"
#include "model/elements/GOTextBase.h"
#include "visitors/textedit/GtxTextLineBuilder.h"
#include "visitors/textedit/GtxTextUnits.h"

#include <algorithm>

namespace {
namespace findtool {

constexpr int32_t kDocumentClosing = 707;
constexpr int32_t kBlockMode = 1;

bool IsBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u'\f' ||
           unit == u'\v';
}

bool AllBlank(const std::u16string& units) {
    return std::all_of(units.begin(), units.end(), IsBlank);
}

std::u16string TextUnits(const GOTextBase* text) {
    GString unicode;
    if (text == nullptr || !text->GetUnicodeText(unicode))
        return std::u16string();
    return GtxUnitsOf(unicode);
}

bool OfDocument(const GOPage* page, const GADoc& doc) {
    const GODocument* document = page ? page->GetDocument() : nullptr;
    return document != nullptr && document->GetPDFDoc().GetDocImp() == doc.GetDocImp();
}

} // namespace findtool
} // namespace

GtxFindTool::GtxFindTool() {
    GReceiver<GADoc>::Connect(findtool::kDocumentClosing);
    GReceiver<GOPage*>::Connect(kPageWillBeReleased);
}

GtxFindTool::~GtxFindTool() = default;

GSharedObject<GOPage> GtxFindTool::GetPage() const {
    return GSharedObject<GOPage>(mPage);
}

void GtxFindTool::SetPage(GOPage* page) {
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
    const bool emptinessChanged = units.empty() != old.empty();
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
    Notify(kSettingsChanged);
}

void GtxFindTool::SetStayOnPage(bool stayOnPage) {
    if (stayOnPage == mStayOnPage)
        return;
    mStayOnPage = stayOnPage;
    Notify(kSettingsChanged);
}

bool GtxFindTool::HasHit() const {
    return !mWrapped && mCurrentRecord >= 0 && mFoundTexts.GetCount() > 0;
}

void GtxFindTool::CollectFoundObjects(GTable<GOObject*>& out) const {
    if (mWrapped)
        return;
    for (int32_t i = 0; i < mFoundTexts.GetCount(); ++i)
        if (GOObject* object = mFoundTexts[i]->GetObject())
            out.Append(object);
}

std::u16string GtxFindTool::RecordText(const GtxTextLineRecord& record) {
    std::u16string text;
    for (int32_t i = 0; i < record.mItems.GetCount(); ++i)
        text += findtool::TextUnits(record.mItems[i].mText);
    return text;
}

std::u16string GtxFindTool::Key() const {
    const std::u16string key = GtxUnitsOf(mSearchText);
    return mCaseSensitive ? key : GtxUpperCasedUnits(key);
}

void GtxFindTool::ClearHit() {
    mFoundTexts.RemoveAll();
    mHitStart = -1;
    mHitEnd = -1;
    mWrapped = false;
}

bool GtxFindTool::FindNext(bool forward, bool notify) {
    const bool hadHit = HasHit();
    const bool hadSearchable = mPage != nullptr && !mSearchText.IsEmpty();
    const bool hadFound = mFoundTexts.GetCount() > 0;
    bool result = false;
    if (mSearchText.IsEmpty())
        ClearHit();
    else
        result = SearchAndWalkPages(forward);
    if (notify) {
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
    mWrapped = false;
    while (!result) {
        if (!NextPage(forward)) {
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
    if (page.Get() == mSearchPage && FindInRecord(forward))
        return true;
    if (page.Get() != mSearchPage) {
        ClearHit();
        mSearchPage = page.Get();
        mCurrentRecord = -1;
        mRecords.RemoveAll();
        if (!page.IsNull()) {
            AnalysePage(*page);
            mCurrentRecord = forward ? -1 : mRecords.GetCount();
            if (NextRecordContaining(forward) && FindInRecord(forward))
                return true;
        }
    }
    if (mWrapped) {
        ClearHit();
        MoveToDocumentEnd(forward);
        return SearchAndWalkPages(forward);
    }
    return NextRecordContaining(forward) && FindInRecord(forward);
}

void GtxFindTool::AnalysePage(GOPage& page) {
    GtxTextLineBuilder builder(page, findtool::kBlockMode);
    builder.Run();
    builder.ExtractRecords(mRecords);
    if (mWhitespaceOnly)
        builder.AddBlankLineRecords(mRecords);
}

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
    if (forward)
        mCurrentRecord = mCurrentRecord < count ? mCurrentRecord + 1 : (count > 0 ? 0 : -1);
    else
        mCurrentRecord = mCurrentRecord < 0 ? count - 1 : mCurrentRecord - 1;
    while (mCurrentRecord >= 0 && mCurrentRecord < count) {
        std::u16string text = RecordText(*mRecords[mCurrentRecord]);
        if (!mCaseSensitive)
            text = GtxUpperCasedUnits(text);
        if (text.find(key) != std::u16string::npos) {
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

bool GtxFindTool::FindInRecord(bool forward) {
    mFoundTexts.RemoveAll();
    std::u16string key = Key();
    const size_t n = key.size();
    if (mCurrentRecord < 0 || mCurrentRecord >= mRecords.GetCount() || n < 1)
        return false;
    const GtxTextLineRecord& record = *mRecords[mCurrentRecord];
    std::u16string text = RecordText(record);
    if (!mCaseSensitive)
        text = GtxUpperCasedUnits(text);
    const int32_t length = int32_t(text.size());
    GTable<GOTextBase*> texts;
    for (int32_t i = 0; i < record.mItems.GetCount(); ++i)
        texts.Append(record.mItems[forward ? i : record.mItems.GetCount() - 1 - i].mText);
    if (!forward) {
        std::reverse(text.begin(), text.end());
        std::reverse(key.begin(), key.end());
    }
    const int32_t start = std::clamp(forward ? mHitEnd : length - mHitStart, 0, length);
    const size_t found = text.find(key, size_t(start));
    if (found == std::u16string::npos)
        return false;
    const int32_t p = int32_t(found);
    const int32_t end = p + int32_t(n);
    int32_t from = 0;
    for (int32_t i = 0; i < texts.GetCount() && from < end; ++i) {
        const int32_t to = from + int32_t(findtool::TextUnits(texts[i]).size());
        if (texts[i] != nullptr && (to >= end || p < to))
            mFoundTexts.Append(texts[i]);
        if (to >= end)
            break;
        from = to;
    }
    mHitStart = forward ? p : length - end;
    mHitEnd = forward ? end : length - p;
    return true;
}

void GtxFindTool::ForgetSearchPage() {
    const bool hadHit = HasHit();
    mFoundTexts.RemoveAll();
    mHitStart = -1;
    mHitEnd = -1;
    mSearchPage = nullptr;
    mRecords.RemoveAll();
    mCurrentRecord = -1;
    mWrapped = false;
    if (hadHit) {
        Notify(kHitChanged);
        Notify(kStateChanged);
    }
}

void GtxFindTool::Receive(int32_t id, const GADoc& doc) {
    if (id != findtool::kDocumentClosing)
        return;
    if (findtool::OfDocument(mPage, doc))
        mPage = nullptr;
    if (findtool::OfDocument(mSearchPage, doc))
        ForgetSearchPage();
}

void GtxFindTool::Receive(int32_t id, GOPage* const& page) {
    if (id != kPageWillBeReleased || page == nullptr)
        return;
    if (page == mPage)
        mPage = nullptr;
    if (page == mSearchPage)
        ForgetSearchPage();
}
