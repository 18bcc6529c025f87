#pragma once

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/memory/GNonCopyable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "profiles/GmMutator.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class GADoc;
class GCICCProfile;
class GAStream;
class GDate;
class GPathName;
class GRange;
class GmActionList;
class GmActionListFile;
class GmCachedActionList;

// A preflight profile over its dictionary in a profile file: the descriptive texts of "Info",
// the content of "Data" (legacy numbered settings below version 3; from version 3 on the
// categories "100" to "116" with their switches, item records, restriction entries and, in
// category 113, the embedded action lists), the version and the editing guard.
//
// Opening never throws: a dictionary that does not read leaves the profile invalid, and an
// invalid profile answers empty values and changes nothing. Every change stamps Info
// "LastChanged"; text setters only when the text changed.
class GmProfile : public GmMutator, private GNonCopyable {
public:
    // Opens an existing profile dictionary.
    explicit GmProfile(const GADict& dict);
    // A new profile in a new indirect dictionary of the document, at the model's default
    // version.
    explicit GmProfile(const GADoc& doc);
    ~GmProfile() override;

    // The file manager's view.
    const FileTypeEntry* GetFileType() const override;
    void GetName(GString& out) const override;
    void SetName(const GString& name) override;
    void GetAuthor(GString& out) const override;
    void GetCompany(GString& out) const override;
    // "Description", or "Creator" below version 3.
    void GetDescription(GString& out) const override;
    // Profiles carry no per-kind data: out stays as it is.
    void GetFileData(GDict<GName, GString>& out) const override;

    bool IsValid() const override { return mValid; }
    bool IsModified() const override { return mValid && mModified; }
    void SetDescription(const GString& text) override;
    bool GetLastChanged(GDate& out) const override;
    int32_t GetMutatorKind() const override { return 2; }
    void SetAuthor(const GString& text) override;
    void SetCompany(const GString& text) override;
    void SetVersion(int32_t major, int32_t minor) override;
    // -1 and -1 for an invalid profile.
    void GetVersion(int32_t& major, int32_t& minor) const override;
    int32_t GetMajorVersion() const;

    // 2 when running the profile may change a document, else 0. A legacy profile (major 1 or 2)
    // is asked of the legacy fix detector, which the profile items' module files at its start;
    // without one, and for any other version, 0.
    int32_t ContainsFixes();
    using LegacyFixDetector = int32_t (*)(GmProfile& profile);
    // Process-wide; null removes it.
    static void SetLegacyFixDetector(LegacyFixDetector detector);

    bool IsLocked() const override { return mLockMode != 0; }
    int32_t GetLockMode() const override { return mLockMode; }
    void SetLockMode(int32_t mode) override;
    // An empty password empties the check value.
    void SetPassword(const GBuffer& password) override;
    bool CheckPassword(const GBuffer& password) const override;
    bool HasLockedPayload() const override;
    // Replaces the content of "Data" by the locked form.
    bool StoreLockedPayload() override;
    // Verifies and deciphers the locked form and takes its content over.
    bool LoadLockedPayload() override;

    const GADict& GetDict() const { return mDict; }
    // Replaces this profile's content by a deep copy of the other's; false (nothing changed)
    // unless both are valid.
    bool CopyFrom(const GmProfile& other);
    void SetLastChanged(const GDate& date);
    void Touch();
    void ClearModified() { mModified = false; }

    // Categories (version 3 on). An empty handle or the null object when missing and create is
    // not set.
    GADict GetCategoryDict(int32_t category, bool create);
    GAObject GetCategoryItems(int32_t category, bool create);
    void SetCategoryItems(int32_t category, const GAObject& items);
    bool IsCategoryOn(int32_t category) const;
    void SetCategoryOn(int32_t category, bool on);

    // Restriction entries (version 4).
    GAObject GetRestrictions(int32_t category, bool create);
    void GetRestrictionIDs(int32_t category, GTable<int32_t>& out) const;
    // -1 when the category has no entry of that id.
    int32_t IndexOfRestriction(int32_t category, int32_t id) const;
    void AddRestriction(int32_t category, int32_t id);
    void RemoveRestriction(int32_t category, int32_t id);
    void ChangeRestrictionID(int32_t category, int32_t oldID, int32_t newID);
    // False for an id without an entry.
    bool IsRestrictionEnabled(int32_t category, int32_t id) const;
    void SetRestrictionEnabled(int32_t category, int32_t id, bool enabled);
    void SetRestrictionValue(int32_t category, int32_t id, const GName& key, const GAObject& value);
    // The null object for an id without an entry.
    GAObject GetRestrictionValue(int32_t category, int32_t id, const GName& key) const;

    // Embedded action lists: lists 0 (change), 1 (check) and 2 (restricting) of category 113
    // from version 3 on; below, the legacy setting of that number.
    GAObject GetEmbeddedLists(int32_t list, bool create);
    int32_t CountEmbeddedLists(int32_t list);
    bool GetEmbeddedListEntry(int32_t list, int32_t index, GAStream& out);
    void AppendEmbeddedList(int32_t list, int32_t restrictionID, const GPathName& path);
    void InsertEmbeddedList(int32_t list, int32_t index, int32_t restrictionID,
                            const GPathName& path);
    void RemoveEmbeddedList(int32_t list, int32_t index);
    void SwapEmbeddedLists(int32_t list, int32_t first, int32_t second);
    // An array or the null object; any other kind throws GAExWrongObjectType.
    void SetEmbeddedLists(int32_t list, const GAObject& lists);
    GAObject TakeEmbeddedLists(int32_t list);
    bool IsEmbeddedListEnabled(int32_t list, int32_t index);
    void GetEmbeddedListFlags(int32_t list, GTable<bool>& out);
    void SetEmbeddedListEnabled(int32_t list, int32_t index, bool enabled);
    void GetEmbeddedListNames(int32_t list, GTable<GString>& out);
    int32_t GetEmbeddedListRestriction(int32_t list, int32_t index);
    void SetEmbeddedListRestriction(int32_t list, int32_t index, int32_t restrictionID);
    // Opened from a private temporary copy and kept until the list changes; null when the
    // element holds no action list.
    GmActionList* GetEmbeddedActionList(int32_t list, int32_t index);
    void GetEmbeddedListPath(int32_t list, int32_t index, GPathName& out);
    void ClearListCache(int32_t list);
    void ClearAllListCaches();

    // Legacy numbered settings of "Data".
    bool GetSetting(int32_t number, GAObject& out) const;
    bool HasSetting(int32_t number) const;
    bool GetSettingBytes(int32_t number, GBuffer& out) const;
    GBuffer GetSettingBytes(int32_t number) const;
    bool GetSettingText(int32_t number, GString& out) const;
    const GString& GetSettingString(GString& out, int32_t number) const;
    void SetSettingObject(int32_t number, const GAObject& object);
    void SetSettingBytes(int32_t number, const GBuffer& bytes);
    void SetSetting(int32_t number, const GString& text);
    void RemoveSetting(int32_t number);
    void GetSettingKeys(GSet<GName>& out) const;
    // Removes every entry whose leading decimal number is not in the set; does not touch.
    void KeepSettings(const GRange& keep);

    // The setting's text read as an integer (GString::ToInt) or a real (GString::ToDouble); an
    // absent or empty setting reads 0.
    int32_t GetSettingInt(int32_t number) const;
    double GetSettingReal(int32_t number) const;
    // Whether the setting reads non-zero as an integer.
    bool IsSettingOn(int32_t number) const;
    // A legacy check's strictness, lower is stricter: 2 when its severity setting reads 0
    // (warning), else 1 when its sign-off setting reads 1, else 0.
    int32_t GetLegacyCheckLevel(int32_t check) const;
    // Whether the version is at most 2.15 (a profile without a version is).
    bool HasLegacyVersion() const;
    // Brings the settings of a version-2 profile to the layout of revision 2.15, in place:
    // ClampPDFXSettings, then UpgradeLegacySettings.
    void UpgradeLegacyContent();
    // With setting 2100 at 10 or more, 39000 to 39003 above 5 become "0".
    void ClampPDFXSettings();
    // A setting that reads above limit is overwritten with the decimal text of value.
    void ResetSettingAbove(int32_t number, int32_t limit, int32_t value);
    // The revision steps up to 2.15 and the steps every upgrade runs; records revision 15 in
    // setting 2100. A profile that was not modified before stays unmodified, with its dates. A
    // major version other than 2 throws GException 2450 before anything changes.
    void UpgradeLegacySettings();

    // An ICC profile named by legacy setting N (its description) with its data as the stream
    // object under N + 20. Null without a name or without a stream.
    GSharedObject<GCICCProfile> GetICCProfileSetting(int32_t number) const;
    bool HasICCProfileSetting(int32_t number, GSharedObject<GCICCProfile>& out) const;
    // The setting that really holds a colour-management setting's value: with setting 9295 on,
    // an image setting stands for its general twin; otherwise with 9399 on an image target for
    // its image source; then with 9299 on a general target for its general source. Any other id
    // is its own.
    int32_t ResolveColorManagementSetting(int32_t number) const;
    // The name stored under N and, when it is not empty and N + 20 holds a stream, the engine
    // profile of that stream: true. Otherwise false with the handle emptied and the name cleared.
    bool GetICCSetting(int32_t number, GSharedObject<GCICCProfile>& profile, GString& name) const;
    // A profile without a colour kind, or none, clears the name and removes the stream.
    void SetICCProfileSetting(int32_t number, const GSharedObject<GCICCProfile>& profile);
    // The name, and the stream object itself when the source has one; without one the target's
    // stream stays as it was.
    void CopyICCProfileSetting(int32_t from, int32_t to);

    // Back to the version-3 layout: list "2" and category 116 go, every category's first
    // restriction entry becomes its switch. The caller records version 3.
    void StripVersion4();

private:
    using ListCache = std::vector<std::unique_ptr<GmCachedActionList>>;

    void Read();
    void Create(int32_t major, int32_t minor);
    void EnsureData();
    void ReadText(const char* key, GString& out) const;
    void WriteText(const char* key, const GString& text);
    const char* DescriptionKey() const;
    void ConvertOldLock();
    bool ExtractPayload(const GPathName& path, GBuffer& checkValue);

    GADict RestrictionEntry(int32_t category, int32_t id) const;
    ListCache& CacheOf(int32_t list, int32_t count);
    GmCachedActionList* OpenCachedActionList(int32_t list, int32_t index);
    void InsertListElement(int32_t list, int32_t index, bool append, int32_t restrictionID,
                           const GPathName& path);

    GADict mDict;
    GADict mInfo;
    GADict mData;
    bool mValid = false;
    bool mModified = false;
    int32_t mLockMode = 0;
    GBuffer mCheckValue;
    std::map<int32_t, ListCache> mListCache;
};
