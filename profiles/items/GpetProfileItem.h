#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/memory/GValueImp.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "report/values/GRDBCustomMessage.h"
#include "visitors/framework/GOVisitorIdentity.h"

#include <cstdint>
#include <memory>

class GmProfile;
class GOTaggedRecord;
class GOVariableBindings;
class GOVisitorBase;
class GOVisitorList;
struct GpetItemSummary;

// One entry of a preflight profile: a check or a fix with its numeric settings, its severity, the
// restriction it belongs to, its variable bindings, its customised report messages and the ICC
// profiles some of its settings name. The base keeps the settings and the stored form all items
// share; each item class adds its own settings, defaults and visitors.
//
// Stored values are never changed in place: a setter stores a new value object, so copies of an
// item share the value objects safely.
class GpetProfileItem : public GOVisitorIdentity {
public:
    using ValueHandle = GSharedObject<GValueImp>;
    using ProfileHandle = GSharedObject<GCICCProfile>;

    // The severity every item holds: 0 warning, 1 error, 2 an error the user may sign off.
    static constexpr int32_t kSeverityKey = 100004;
    enum : int32_t { kSeverityWarning = 0, kSeverityError = 1, kSeveritySignOff = 2 };
    // Severities of the visitors' logging base.
    enum : int32_t { kLogOff = 1, kLogWarning = 2, kLogError = 3 };

    GpetProfileItem(int32_t typeID, int32_t nameID, int32_t descriptionID, bool hasFix,
                    bool singleInstance);
    GpetProfileItem(const GpetProfileItem& other);
    GpetProfileItem& operator=(const GpetProfileItem&) = delete;
    ~GpetProfileItem() override;

    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // The stored version of the record (tag 100005), 1 when none is stored.
    virtual int32_t ReadVersion(const GOTaggedRecord& record) const;
    // Writes the header tags (type, version, severity, bindings, custom messages, restriction),
    // the ICC profile settings and then the class's own settings.
    virtual void Write(const GOTaggedRecord& record) const;
    // Reads the header tags and the class's own settings; the exceptions of the readers
    // propagate and leave the item incomplete.
    virtual void Read(const GOTaggedRecord& record);

    virtual int32_t GetClassCode() const = 0;
    virtual void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const = 0;
    virtual int32_t GetClassFlag() const;
    virtual void CreateFixVisitors(const GmProfile& profile, bool report, GOVisitorList& out) const;
    virtual void CreateSecondaryFixVisitors(const GmProfile& profile, bool report,
                                            GOVisitorList& out) const;
    virtual void CreateSecondaryCheckVisitors(const GmProfile& profile, GOVisitorList& out) const;
    // The stored value handle of the key, or null.
    virtual const ValueHandle* GetSetting(int32_t key) const;
    virtual void SetSetting(int32_t key, const ValueHandle& value);
    virtual int32_t GetNameID() const;
    virtual void SetDefaults() = 0;
    // 0: nothing imported; 1: one item imported; 2: one imported and more may follow.
    virtual int32_t ImportLegacy(GmProfile& legacy);
    // Whether this item's check is at least as strict as the other's (of the same type).
    virtual bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const;
    // Whether both items check the same thing in the same way.
    virtual bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                                const GmProfile& otherProfile) const;
    virtual void WriteSettings(const GOTaggedRecord& record) const = 0;
    virtual void ReadSettings(const GOTaggedRecord& record) = 0;
    // Appends the pieces describing the settings: check pieces and fix pieces.
    virtual void AppendSummary(GpetItemSummary& summary) const = 0;

    bool HasSetting(int32_t key) const { return mSettings.Find(key) != nullptr; }
    int32_t GetSettingCount() const { return mSettings.Count(); }
    int32_t GetRestrictionID() const { return mRestrictionID; }
    void SetRestrictionID(int32_t id) { mRestrictionID = id; }
    int32_t GetDescriptionID() const { return mDescriptionID; }
    bool HasFix() const { return mHasFix; }
    bool IsSingleInstance() const { return mSingleInstance; }
    GRDBCustomMessageTable& GetCustomMessages() { return mCustomMessages; }
    const GRDBCustomMessageTable& GetCustomMessages() const { return mCustomMessages; }
    // Made empty on first use.
    GOVariableBindings& GetVariableBindings();
    bool HasVariableBindings() const { return mBindings != nullptr; }

    // The severity for the logging base of the item's visitors, and whether they allow sign-off.
    void GetLogSeverity(int32_t& logSeverity, bool& signOff) const;
    // Gives a check visitor the item's log severity and sign-off and appends it to out.
    void AddCheckVisitor(GOVisitorBase* check, GOVisitorList& out) const;
    // Appends a change or remove visitor, which reports its changes when logFixes holds.
    static void AddFixVisitor(GOVisitorBase* fix, bool logFixes, GOVisitorList& out);

    // The stored name; out stays unchanged when there is none.
    void GetICCProfileName(int32_t key, GString& out) const;
    // The stored profile, or an empty handle.
    void GetICCProfile(ProfileHandle& out, int32_t key) const;
    // True with the stored profile; else false with the handle emptied.
    bool GetICCProfileObject(int32_t key, ProfileHandle& inOut) const;
    // With a profile: stores it with the name, or with its description when the name is empty.
    // Without one: stores the empty name and forgets the key's profile.
    void SetICCProfileSetting(int32_t key, const ProfileHandle& profile, const GString& name);
    // Reads the key's dictionary: its "ICCName" and, when that is not empty, the profile of its
    // "ICCProfile" stream. An absent key, or one holding something else, changes nothing.
    void ReadICCProfileSetting(const GOTaggedRecord& record, int32_t key);
    // One dictionary per ICC profile setting, under the setting's key. Settings naming one
    // profile share one stream in the record's document.
    void WriteICCSettings(const GOTaggedRecord& record) const;

    // Every bound key names a setting the item has. An item without bindings is valid.
    bool HasValidBindings() const;

    // Raises GpetException 15104 with the item's name: the visitors its check or fix needs are
    // not part of the program yet. A visitor slot calls it rather than hand back a list that
    // silently lacks the item's visitors.
    [[noreturn]] void ThrowVisitorsNotAvailable() const;

private:
    int32_t ReadVersions(const GOTaggedRecord& record) final { return ReadVersion(record); }
    void WriteHeader(const GOTaggedRecord& record) final { Write(record); }
    bool ReadHeader(const GOTaggedRecord& record) final;

    GDict<int32_t, ValueHandle> mSettings;
    GDict<int32_t, GString> mICCNames;
    GDict<int32_t, ProfileHandle> mICCProfiles;
    std::unique_ptr<GOVariableBindings> mBindings;
    int32_t mDescriptionID;
    int32_t mNameID;
    bool mHasFix;
    bool mSingleInstance;
    int32_t mRestrictionID;
    GRDBCustomMessageTable mCustomMessages;
};

// A new value object of the setting's type, as setters store them.
template <typename T>
GpetProfileItem::ValueHandle MakeSettingValue(const T& value) {
    return GpetProfileItem::ValueHandle(new GConcreteValueImp<T>(value));
}

// The item severity a legacy check had: 2 when its severity setting reads 1 and its sign-off
// setting reads 1, 1 when only the severity setting reads 1, else 0 (absent settings read 0).
// With remove, both settings go whatever they held.
int32_t ImportLegacySeverity(GmProfile& legacy, int32_t check, bool remove);
