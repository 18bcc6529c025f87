#pragma once

#include "core/containers/GSignal.h"
#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GString.h"
#include "pdf/objects/GADoc.h"
#include "visitors/textedit/GtxTextLineRecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GOObject;
class GOPage;
class GOTextBase;
class GOVTable;
class GtxEditText;

// Searches a page's paragraph blocks for a text, one block after the other, and remembers where
// it stopped: repeated searches walk through every occurrence, from page to page and around the
// document's end. Observers hear of changed settings, hits and states by the codes below. The
// tool never keeps a page alive: a page the document releases, or a document that closes, is
// forgotten together with the analysis of its page.
//
// Replacing a hit turns its block into an editable text (one text object per character) that
// stays in edit mode while later searches stay in the block; the edit is joined back into few
// text objects when the search leaves the block, the page or the tool loses its page.
class GtxFindTool : public GSubjectT<>, public GReceiver<GADoc>, public GReceiver<GOPage*> {
public:
    enum Notification : int32_t {
        kSettingsChanged = 10,
        kHitChanged = 11,
        kStateChanged = 12,
        kNotFoundForward = 13,
        kNotFoundBackward = 14,
    };

    GtxFindTool();
    GtxFindTool(const GtxFindTool&) = delete;
    GtxFindTool& operator=(const GtxFindTool&) = delete;
    ~GtxFindTool() override;

    // The page to search, with a reference of the caller's own; null when none is set.
    GSharedObject<GOPage> GetPage() const;
    // Borrowed: the tool takes no reference.
    void SetPage(GOPage* page);

    void SetSearchText(const GString& text);
    void SetCaseSensitive(bool caseSensitive);
    void SetStayOnPage(bool stayOnPage);
    // What Replace puts in place of a hit; empty deletes the hit.
    void SetReplacement(const GString& replacement) { mReplacement = replacement; }
    const GString& GetReplacement() const { return mReplacement; }
    const GString& GetSearchText() const { return mSearchText; }
    bool IsCaseSensitive() const { return mCaseSensitive; }
    bool IsStayOnPage() const { return mStayOnPage; }
    bool IsWhitespaceOnly() const { return mWhitespaceOnly; }

    // The next occurrence in the direction; true when there is one. Observers are told only when
    // notify is set.
    bool FindNext(bool forward, bool notify);
    bool HasHit() const;
    // Appends the objects of the texts the current hit covers, in order; nothing after the
    // search ran off the document's end.
    void CollectFoundObjects(GTable<GOObject*>& out) const;

    // Replaces the current hit by the replacement through the editable text of its block and
    // selects what was put in. A character the block's font cannot encode leaves the page as it
    // was, with the hit still selected. Nothing happens without a hit.
    void Replace();
    // Runs the table's visitors over the searched page as a run does, then stores the page's
    // content. Always true.
    bool RunActions(GOVTable& table);
    // Writes a pending edit back (the characters joined into few texts) and leaves edit mode; the
    // texts the hit then covers become the found texts.
    void Commit();
    // The editable text of the block being edited; null outside edit mode.
    const GtxEditText* GetEditText() const { return mEditText.get(); }

    // The analysis of the searched page and where the search stands in it.
    const GTable<GSmartPtr<GtxTextLineRecord>>& GetRecords() const { return mRecords; }
    int32_t GetCurrentRecord() const { return mCurrentRecord; }
    int32_t GetHitStart() const { return mHitStart; }
    int32_t GetHitEnd() const { return mHitEnd; }
    const GTable<GOTextBase*>& GetFoundTexts() const { return mFoundTexts; }
    bool IsWrapped() const { return mWrapped; }
    const GOPage* GetSearchPage() const { return mSearchPage; }

    // A document about to close (707).
    void Receive(int32_t id, const GADoc& doc) override;
    // A page the document releases (314).
    void Receive(int32_t id, GOPage* const& page) override;

    // The record's searchable text: its texts' Unicode, one after the other without separator.
    static std::u16string RecordText(const GtxTextLineRecord& record);

private:
    // One search on the current page and on from there, without the walk to later pages.
    bool SearchFromCurrentPage(bool forward);
    // The search of one call without notifications: this page, then the following ones.
    bool SearchAndWalkPages(bool forward);
    void AnalysePage(GOPage& page);
    bool NextRecordContaining(bool forward);
    bool FindInRecord(bool forward);
    bool NextPage(bool forward);
    void MoveToDocumentEnd(bool forward);
    void ForgetSearchPage();
    // Drops the search page with its analysis and hit.
    void DropSearchPage();
    void ClearHit();
    std::u16string Key() const;
    // The current record's text as searched (upper-cased without case sensitivity), with the unit
    // count of each of its texts; kept until the record or the analysis changes.
    const std::u16string& SearchedRecordText(const std::vector<int32_t>** lengths = nullptr);
    void ForgetRecordText() { mCachedRecord = -1; }
    bool FindInEditText(bool forward, std::u16string text, std::u16string key);
    bool BeginEdit();
    // The units of the character, word-break and space glyphs before glyph.
    int32_t GlyphToChar(int32_t glyph) const;
    // Selects the glyphs of [start, end) of the edit text's units, the caret on the anchor.
    void SelectUnits(int32_t start, int32_t end);
    // The edit text's selection span when it selects anything (not a bare caret).
    bool EditSpan(int32_t& first, int32_t& last) const;

    GOPage* mPage = nullptr;
    GOPage* mSearchPage = nullptr;
    GTable<GSmartPtr<GtxTextLineRecord>> mRecords;
    int32_t mCurrentRecord = -1;
    GTable<GOTextBase*> mFoundTexts;
    int32_t mHitStart = -1;
    int32_t mHitEnd = -1;
    GString mSearchText;
    bool mWhitespaceOnly = true;
    bool mCaseSensitive = true;
    bool mStayOnPage = false;
    bool mWrapped = false;
    GString mReplacement;
    std::shared_ptr<GtxEditText> mEditText;
    // The units SelectUnits selected last in the edit text; -1 when the selection is no hit's.
    int32_t mSelectedStart = -1;
    int32_t mSelectedEnd = -1;
    // Set while the search page is being forgotten: a notification of the page meanwhile is the
    // same release.
    bool mForgetting = false;
    int32_t mCachedRecord = -1;
    bool mCachedCaseSensitive = true;
    std::u16string mCachedText;
    std::vector<int32_t> mCachedLengths;
};
