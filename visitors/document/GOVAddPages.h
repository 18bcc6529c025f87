#pragma once

#include "core/files/GPathName.h"
#include "core/localization/GRange.h"
#include "core/text/GString.h"
#include "visitors/document/GOVSetLastAddedPages.h"
#include "visitors/framework/GOVDefaultAdd.h"

#include <cstdint>
#include <memory>
#include <vector>

class GBuffer;
class GODocument;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Inserts pages into the document: blank pages shaped like its first page, or pages copied
// from another PDF file, before or after given pages, the last page, every Nth page or the
// pages selected by earlier actions. Either an exact number goes to every location, or pages
// are added until the page count meets a stop condition (at least N pages, a multiple of N,
// odd, even). The source file is referred to by path or kept inside the action list.
class GOVAddPages : public GOVDefaultAdd {
public:
    static constexpr int32_t kVisitorID = 3114;
    // "CompareOperator": the stop conditions.
    enum : int32_t { kAtLeast = 1, kMultipleOf = 2, kUntilOdd = 3, kUntilEven = 4 };

    // The PDF file pages are copied from. A file kept inside the action list lives in a
    // temporary file of the visitor's own, removed with the last holder.
    class SourceFile {
    public:
        // A file of the user's: its page count is read at once.
        explicit SourceFile(const GPathName& path);
        // The decoded bytes of an embedded file, written into a new file of the private
        // temporary folder; without one, or when writing fails, the path stays empty.
        explicit SourceFile(const GBuffer& bytes);
        SourceFile(const SourceFile&) = delete;
        SourceFile& operator=(const SourceFile&) = delete;
        ~SourceFile();

        bool IsTemporary() const { return mTemporary; }
        const GPathName& GetPath() const { return mPath; }
        bool HasPages() const { return mHasPages; }
        // -1 until known.
        int32_t GetPageCount() const { return mPageCount; }

    private:
        void ReadPageCount();

        bool mTemporary;
        GPathName mPath;
        bool mHasPages;
        int32_t mPageCount;
    };

    // The registered prototype: at least one page.
    GOVAddPages();
    // Every setting as the prototype's, but the stop condition and its number.
    GOVAddPages(int32_t stopCondition, int32_t number);
    // Shares the source file and the added-pages set.
    GOVAddPages(const GOVAddPages& other);
    ~GOVAddPages() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    // Pages are added.
    int32_t ModificationFlags() const override;
    // Clears the last-added marks, runs a clone of itself and marks the pages it added.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void PrepareRun() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // Turning "UseEmbeddedFile" off forgets the source; any value but a bool is refused.
    GSharedObject<GValueImp> SetSetting(const GBuffer& key,
                                        const GSharedObject<GValueImp>& value) override;

    // The locations of the page settings, at document entry.
    int32_t AddOnVisitDocument(GODocument* document, AddedObjects& added) override;
    // Gathers the selected pages.
    int32_t AddOnLeavePage(GOPage* page, AddedObjects& added) override;
    // Inserts before or after the selected pages.
    int32_t AddOnLeaveDocument(GODocument* document, AddedObjects& added) override;
    void ConfigurationCreated() override;

    // The 0-based insertion indices of the location settings for a document of `pageCount`
    // pages, ascending.
    std::vector<int32_t> LocationIndices(int32_t pageCount) const;
    // The 0-based indices of the page before which an every-Nth location inserts: positions
    // from the first page of the range text, a stride apart, up to its last page and the
    // page count. A stride below 1 or a first page before page 1 gives none.
    static std::vector<int32_t> NthPositions(const GString& first, const GString& last,
                                             int32_t stride, int32_t pageCount);
    // The pages the run adds to a document of `pageCount` pages for `locations` locations and
    // `perLocation` pages of the source at each; 0 for none.
    int64_t PagesToAdd(int32_t pageCount, int64_t locations, int64_t perLocation) const;

    const std::shared_ptr<SourceFile>& GetSourceFile() const { return mSourceFile; }
    // The records of one page added and of several, once the report configuration is made.
    GrRecordConfiguration* GetOnePageConfiguration() const { return mOnePage; }
    GrRecordConfiguration* GetSeveralPagesConfiguration() const { return mSeveralPages; }
    const std::shared_ptr<GOVSetLastAddedPages::PageSet>& GetAddedPages() const {
        return mAddedPages;
    }

private:
    // Adds the pages at the 0-based insertion indices; 1 when pages were added.
    int32_t InsertAt(GODocument* document, const std::vector<int32_t>& indices);
    int32_t WrittenVersion() const;
    bool OnlyAfterLastPage() const;
    bool HasSelectedLocation() const;
    void ResetToPrototype();

    int32_t mNumOfPages;
    int32_t mCompareOperator;
    int32_t mHasStopCondition;
    int32_t mExactNumber;
    bool mBeforePages;
    GRange mBeforePagesRange;
    bool mAfterPages;
    GRange mAfterPagesRange;
    bool mBeforeLastPage;
    bool mAfterLastPage;
    bool mBeforeNthEnabled;
    int32_t mBeforeNthStride;
    GString mBeforeNthFirst;
    GString mBeforeNthLast;
    bool mAfterNthEnabled;
    int32_t mAfterNthStride;
    GString mAfterNthFirst;
    GString mAfterNthLast;
    bool mBeforeSelectedPages;
    bool mAfterSelectedPages;
    int32_t mInsertFromDocument;
    std::shared_ptr<SourceFile> mSourceFile;
    bool mUseEmbeddedFile;
    GString mSourceFileName;
    bool mSourceFileAllPages;
    GRange mSourceFilePageRange;

    // 0-based indices of the pages selected in the current document.
    GRange mSelectedPages;
    std::shared_ptr<GOVSetLastAddedPages::PageSet> mAddedPages;
    // Owned by the report database.
    GrRecordConfiguration* mOnePage;
    GrRecordConfiguration* mSeveralPages;
};

void CreateAddPages(GOVisitorRegistration& registration);
