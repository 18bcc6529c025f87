#pragma once

#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"

#include <cstdint>
#include <map>
#include <memory>

class GPathName;
class GString;
class GmProfile;
class GpetProfileEditorTool;
class GpetRestriction;

// What changed: kind (0 name, 1 action list, 2 reuse selection, 3 added, 4 removed, 5 replaced
// in a category, 6 added to a category, 7 removed from a category, 8 enabled state, 9
// selection), the category (116 for the restrictions themselves) and the restriction ids.
struct GpetRestrictionsToolNotification {
    int32_t mKind;
    int32_t mCategory;
    int32_t mFirstID;
    int32_t mSecondID;
};

// The restrictions of one edited profile: the built-in "Not restricted" (id -1) and the
// restriction items of category 116, which categories use them, whether each category's checks
// under a restriction are on or bound to a variable, and the restricting action lists. The only
// way the editor windows change restrictions. Every id is checked, and every GpetException
// raised, before anything changes; observers hear of each change with its kind as the hint.
class GpetRestrictionsTool : public GSubjectT<GpetRestrictionsToolNotification> {
public:
    enum : int32_t {
        kNameChanged = 0,
        kActionListChanged = 1,
        kReuseSelectionChanged = 2,
        kAdded = 3,
        kRemoved = 4,
        kReplacedInCategory = 5,
        kAddedToCategory = 6,
        kRemovedFromCategory = 7,
        kEnabledChanged = 8,
        kSelected = 9,
    };
    static constexpr int32_t kNotRestricted = -1;
    // Where the export puts its collections.
    static constexpr int32_t kLocalActionListsFolder = 20;

    // The editor tool outlives this one.
    explicit GpetRestrictionsTool(GpetProfileEditorTool& editor);
    ~GpetRestrictionsTool() override;

    // GpetException 15100 for an unknown id.
    int32_t IndexOf(int32_t id) const;
    void GetAllIds(GTable<int32_t>& out) const;
    GString GetName(int32_t id) const;
    int32_t GetActionListIndex(int32_t id) const;
    bool GetReuseSelection(int32_t id) const;

    // [-1] for a category without entries.
    void GetCategoryRestrictions(int32_t category, GTable<int32_t>& out) const;
    // GpetException 15101 when it must be present and is not, 15102 when it must be absent and is.
    void VerifyInCategory(int32_t category, int32_t id, bool mustBePresent) const;
    void GetAvailable(int32_t category, GTable<int32_t>& out) const;
    int32_t GetSelected(int32_t category);
    void Select(int32_t category, int32_t id);
    bool IsEnabled(int32_t category, int32_t id) const;
    void SetEnabled(int32_t category, int32_t id, bool on);
    void GetEnablingVariable(int32_t category, int32_t id, GString& out) const;
    void SetEnablingVariable(int32_t category, int32_t id, const GString& name);
    bool UsesEnablingVariables() const;
    void DecideMajorVersion(int32_t& major);
    void UpgradeToVersion4();

    int32_t Add();
    void Remove(int32_t id);
    void Rename(int32_t id, const GString& name);
    void SetReuseSelection(int32_t id, bool reuse);
    void SetActionList(int32_t id, const GPathName& actionList, bool takeOverName);
    void AddToCategory(int32_t category, int32_t id);
    void AddToAllCategories(int32_t id);
    void RemoveFromCategory(int32_t category, int32_t id);
    void ReplaceInCategory(int32_t category, int32_t oldID, int32_t newID);
    // Copies the restricting action list into the local action-list database, in the collection
    // "Restrictions from <profile>", and gives the path of the file added there, which exists and
    // reads back as an action list. GSimpleException 15001 when that database is hidden; a
    // GCustomException 15003 naming the file whenever nothing readable was written (no action-list
    // set, no collection, no restricting list, the import refused, the file unreadable).
    GPathName ExportActionList(int32_t id);

private:
    GmProfile& Profile() const;
    GpetRestriction& At(int32_t id) const;
    static bool IsRestrictable(int32_t category);
    bool IsVersion4() const;
    // A version-4 category that lacks its entries gets the entry -1 before it is changed.
    void EnsureEntries(int32_t category);
    void Send(int32_t kind, int32_t category, int32_t first, int32_t second);
    void CheckNotBuiltIn(int32_t id) const;

    GpetProfileEditorTool& mEditor;
    std::unique_ptr<GpetRestriction> mBuiltIn;
    GTable<GpetRestriction*> mRestrictions;
    std::map<int32_t, int32_t> mSelected;
};
