#pragma once

#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "filemanager/GfmtEditorTool.h"
#include "profiles/items/GpetProfileItemManager.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

class GString;
class GmProfile;
class GpetEmbeddedActionListsTool;
class GpetRestrictionsTool;

// One preflight profile while the profile editor edits it: the live items of every category, the
// three embedded-action-list tools and the restrictions tool. The editor window changes items
// only through this tool and observes it; confirming the window writes the items back, decides
// the profile's format version from what the profile uses and commits the working copy.
//
// Categories 113 (the embedded change and check lists), 114 (the colour-management item), 115
// (the general item) and 116 (the restrictions) are special; every other category holds the
// items of its types in profile order.
class GpetProfileEditorTool : public GfmtEditorTool, public GSubjectT<> {
public:
    // Hints of the notifications.
    enum : int32_t { kItemAdded = 0, kItemDeleted = 1, kItemsReplaced = 2, kCategoryChanged = 3 };
    // Texts the editor window shows for the coverage rule.
    enum : int32_t {
        kCoveredAlreadyText = 205024,
        kRemoveCoveredOneText = 205025,
        kRemoveCoveredSomeText = 205026,
        kConflictingChecksTitle = 205027,
        kAndText = 205028,
    };

    // Acquires the working copy as the editor-tool base does (its failures propagate); a profile
    // of the current formats gets its items at once, others only after Reload.
    GpetProfileEditorTool(GfmFileManagerSet* set, const GPathName& path, bool isNewFile);
    ~GpetProfileEditorTool() override;

    // The working copy's profile; a new object after every save.
    GmProfile* GetProfile() const;

    // Writes the items and the version, then the file. Refuses with an exception while records
    // that LoadItems could not read would be lost, unless the user agreed (AllowDroppingRecords).
    bool Save() override;
    virtual void LoadItems();
    void Reload();

    // Records of the profile that gave no item on loading (a type without a class here, or a
    // record that does not read); saving would drop them.
    int32_t GetSkippedRecordCount() const { return mSkippedRecords; }
    // The user's consent, asked by the window, to save without those records.
    void AllowDroppingRecords(bool allow) { mDropConsent = allow; }

    // Null for a category without a table.
    GpetItemList* FindItems(int32_t category);
    const GpetItemList* FindItems(int32_t category) const;
    void ItemsOfRestriction(int32_t category, int32_t restriction,
                            GTable<GpetProfileItem*>& out) const;
    bool HasItem(int32_t category, int32_t restriction, int32_t type) const;
    // Throw GpetException 15100 or 15101 before anything changes.
    void AddItem(int32_t category, int32_t type, int32_t restriction);
    void ReplaceItems(int32_t category, int32_t type, int32_t restriction,
                      const GTable<int32_t>& typesToRemove);
    // An index outside the category's table changes nothing.
    void DeleteItem(int32_t category, int32_t index);

    void CoveredTypes(int32_t type, GTable<int32_t>& out) const;
    void CoveringTypes(int32_t type, GTable<int32_t>& out) const;

    int32_t GetCurrentCategory() const { return mCurrentCategory; }
    void SetCurrentCategory(int32_t category);
    bool IsCategoryOn(int32_t category) const;

    void SetName(const GString& text);
    void SetAuthor(const GString& text);
    void SetCompany(const GString& text);
    void SetDescription(const GString& text);
    void NotifyChanged();

    // Validates the embedded lists that will run; false with the message naming the fault.
    bool CheckEmbeddedActionLists(GString& message);

    // Kind 0 the change lists, 1 the check lists, 2 the restricting lists.
    GpetEmbeddedActionListsTool* GetEmbeddedActionListsTool(int32_t kind) const;
    // Null until the items are loaded.
    GpetRestrictionsTool* GetRestrictionsTool() const { return mRestrictions.get(); }

private:
    using TypePair = std::pair<int32_t, int32_t>;

    void CreateListTools();
    void WriteItemsAndVersion();
    // Returns whether any written record carries customised report messages.
    bool WriteCategory(GmProfile& profile, int32_t category);
    void EnableEmbeddedLists(int32_t kind);
    void CheckRestriction(int32_t category, int32_t restriction) const;
    void DeleteAllItems();
    static bool AnyListDisabled(GmProfile& profile, int32_t list);

    std::unique_ptr<GpetEmbeddedActionListsTool> mListTools[3];
    std::unique_ptr<GpetRestrictionsTool> mRestrictions;
    GTable<TypePair> mCoveredTypes;
    GTable<TypePair> mCoveringTypes;
    std::map<int32_t, GpetItemList> mItems;
    int32_t mCurrentCategory;
    int32_t mSkippedRecords = 0;
    bool mDropConsent = false;
    // The profile object the list tools were made over; a save replaces it.
    const GmProfile* mListToolsProfile = nullptr;
};
