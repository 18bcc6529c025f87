#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GNonCopyable.h"

#include <cstdint>
#include <memory>
#include <vector>

class GADict;
class GmProfile;
class GOTaggedRecord;
class GpetProfileItem;
class GpetPDFStandardsFixesItem;

// Items handed to a caller, who owns them.
using GpetItemList = std::vector<std::unique_ptr<GpetProfileItem>>;
using GpetFixList = std::vector<std::unique_ptr<GpetPDFStandardsFixesItem>>;

// One row of the table of every item type a profile may store: the class that belongs to the
// type and what that class answers. The table is fixed data; whether the class can be made in
// this process is a separate question (GpetProfileItemManager::CanCreate).
struct GpetItemTypeInfo {
    // The class code and class flag of the classes that compute them from their settings.
    static constexpr int32_t kComputed = -100;

    int32_t mType;
    // Null for the ids that have no class.
    const char* mClassName;
    int32_t mNameID;
    // The English name of the type.
    const char* mName;
    // 0 for a class without a description.
    int32_t mDescriptionID;
    bool mHasFix;
    bool mSingleInstance;
    int32_t mCategory;
    int32_t mVersion;
    int32_t mClassCode;
    int32_t mClassFlag;
};

// The one place that knows which item class belongs to which type id, in which category of a
// profile each type lives and in which order the editor's catalogue lists a category's types.
// It makes items by type id and rebuilds them from their stored records.
//
// Item classes are made through creators that the layers holding them register at start-up; a
// type whose creator is not registered cannot be made (CreateItem answers null) and the
// catalogue leaves it out, while the type table still describes it. The same holds for the fix
// kinds of the PDF-standards items.
class GpetProfileItemManager : private GNonCopyable {
public:
    enum : int32_t {
        kFirstType = 1,
        kLastType = 147,
        kFirstCategory = 100,
        kLastCategory = 116,
        // The category of the ids without a class.
        kNoCategory = 117,
        kActionListsCategory = 113,
        kGeneralCategory = 115,
        kRestrictionsCategory = 116,
        kGeneralType = 141,
        // The General item's bool setting that allows fixes profile-wide.
        kAllowFixesKey = 2000,
        kFirstFixKind = 0,
        kLastFixKind = 16,
    };
    enum : int32_t { kStandardPDFX = 0, kStandardPDFA = 1, kStandardPDF20 = 2 };

    // Makes a new item of a registered class with its constructor arguments; the manager sets
    // its defaults afterwards.
    using ItemCreator = std::unique_ptr<GpetProfileItem> (*)();
    // Makes a new fix item of a registered kind for a standard version.
    using FixCreator = std::unique_ptr<GpetPDFStandardsFixesItem> (*)(int32_t versionCode,
                                                                      bool pdfx);

    GpetProfileItemManager();
    virtual ~GpetProfileItemManager();

    // The process-wide manager, made on first use.
    static GpetProfileItemManager& Instance();
    // Deletes the current manager, if any, and installs the given one (none: the next
    // Instance makes a new one). Registered creators are kept: they belong to the process.
    static void SetInstance(std::unique_ptr<GpetProfileItemManager> manager);

    // Registration of the classes, by the layers that hold them. A type or kind without a class
    // in the type table refuses a creator (false); null unregisters.
    static bool RegisterCreator(int32_t type, ItemCreator creator);
    static bool RegisterFixCreator(int32_t kind, FixCreator creator);
    static bool CanCreate(int32_t type);
    static bool CanCreateFix(int32_t kind);

    // The type table. Null for ids outside 1 to 147.
    static const GpetItemTypeInfo* FindType(int32_t type);
    // 100 to 116; 117 for the ids without a class and ids outside 1 to 147.
    static int32_t GetCategory(int32_t type);
    // The catalogue order of a category, every type of it whether it can be made or not.
    static void GetCatalogueOrder(int32_t category, GTable<int32_t>& out);
    // The catalogue order limited to the types that can be made.
    static void GetBuildableTypes(int32_t category, GTable<int32_t>& out);
    // The text id of the category's label; 0 for a value outside 100 to 116.
    static int32_t GetCategoryLabelID(int32_t category);
    // The name id of a fix kind; 0 outside 0 to 16.
    static int32_t GetFixNameID(int32_t kind);
    // The fix kinds a standard version offers, in the order the fixes window lists them.
    static void GetCandidateFixKinds(int32_t standard, int32_t versionCode, GTable<int32_t>& out);

    // A new item with its class defaults, or null for an id that cannot be made.
    std::unique_ptr<GpetProfileItem> CreateItem(int32_t type) const;
    // Appends a new item per type of the category's catalogue that can be made; nothing for
    // 113, 116 and every value outside 100 to 115.
    virtual void CreateItemsOfCategory(int32_t category, GpetItemList& out) const;
    // An item read from a stored record, or null when the record has no type, the type cannot be
    // made, the record does not read or binds a setting the item lacks.
    std::unique_ptr<GpetProfileItem> ItemFromRecord(const GOTaggedRecord& record) const;

    // A new fix item with its defaults, or null for a kind that cannot be made.
    std::unique_ptr<GpetPDFStandardsFixesItem> CreateFixItem(int32_t kind, int32_t versionCode,
                                                             bool pdfx) const;
    // A fix item read from a stored record, or null.
    std::unique_ptr<GpetPDFStandardsFixesItem>
    FixItemFromRecord(const GOTaggedRecord& record, int32_t versionCode, bool pdfx) const;
    // Appends a new fix per candidate kind of the standard version that can be made.
    void CreateStandardFixes(int32_t standard, int32_t versionCode, GpetFixList& out) const;
};

// The dictionaries among the category's stored item records, in their order; other elements are
// passed over. Asking changes nothing in the profile.
void CollectCategoryRecords(const GmProfile& profile, int32_t category, GTable<GADict>& out);

// Appends the items of the category's "Items" whose stored type is the given one, in record
// order; records that give no item are skipped.
void ReadItemsOfType(GpetItemList& out, int32_t category, int32_t type, const GmProfile& profile);

// Whether the profile allows fixes: it holds exactly one General item in its category and that
// item's "Allow fixes" setting is on. The item asking is not consulted.
bool ProfileAllowsFixes(const GpetProfileItem& item, const GmProfile& profile);
