#pragma once

#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "filemanager/GfmtToolBase.h"

#include <cstdint>

class GTreeNode;
class GfmFileDatabase;
class GfmtMounting;

// What the views of a database show: a search over the documents' texts, folders hidden by the
// user, and whether empty top-level folders appear. Observers hear 10 after every change.
class GfmtFilter : public GfmtToolBase, public GSubjectT<> {
public:
    enum : int32_t {
        kSearchName = 1,
        kSearchAuthor = 2,
        kSearchCompany = 4,
        kSearchDescription = 8
    };
    static constexpr int32_t kChanged = 10;

    GfmtFilter(GfmFileDatabase* database, GfmtMounting* mounting);
    // For a window of its own: the same database, tools, hidden folders and empty-folder
    // setting, with no search.
    GfmtFilter(const GfmtFilter& other);
    ~GfmtFilter() override;

    const GString& GetSearchText() const { return mSearchText; }
    void SetSearchText(const GString& text);
    int32_t GetSearchOptions() const { return mSearchOptions; }
    void SetSearchOptions(int32_t mask);
    const GTable<GString>& GetHistory() const { return mHistory; }
    // Saved with the next save that another change causes.
    void SetHistory(const GTable<GString>& history);
    bool GetShowEmptyMainCategories() const { return mShowEmptyMainCategories; }
    void SetShowEmptyMainCategories(bool show);
    const GTable<GString>& GetSearchWords() const { return mSearchWords; }

    // Hidden folders last only as long as the filter.
    void HideFolder(const GPathName& path, bool unhide);
    bool IsFolderShown(const GPathName& path) const;
    const GTable<GPathName>& GetHiddenFolders() const { return mHiddenFolders; }

    virtual bool AcceptsNode(GTreeNode* node, bool skipSearch);

    // Lower-cased words and quoted phrases of the search text.
    void ParseSearchWords();

protected:
    void LoadState() override;
    void SaveState() override;

private:
    bool AcceptsNodeWithin(GTreeNode* node, bool skipSearch, int32_t hops);
    bool MatchesSearch(GTreeNode* node) const;

    GfmFileDatabase* mDatabase;
    GfmtMounting* mMounting;
    GString mSearchText;
    int32_t mSearchOptions;
    GTable<GString> mHistory;
    bool mShowEmptyMainCategories;
    GTable<GString> mSearchWords;
    GTable<GPathName> mHiddenFolders;
};
