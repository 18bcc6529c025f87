#pragma once

#include "pdf/objects/GADict.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class GAArray;
class GODocument;
class GOOCConfigDict;
class GOOCGroup;
class GOOCGroupBase;
class GOOCMemberDict;
class GOOCProperties;
class GString;
template <class K, class V>
class GDict;
template <typename T>
class GTable;

// The work behind a document's optional content: it owns the layer, membership and
// configuration objects it hands out, cached by PDF object.
class GOOCPropertiesImp {
public:
    // The front object outlives its implementation.
    explicit GOOCPropertiesImp(GOOCProperties* owner);
    GOOCPropertiesImp(const GOOCPropertiesImp&) = delete;
    GOOCPropertiesImp& operator=(const GOOCPropertiesImp&) = delete;
    virtual ~GOOCPropertiesImp();

    virtual void FillVisibilityState(GDict<GOOCGroup*, bool>& state);
    virtual GOOCGroup* CreateGroup(const GString& name, bool addToOrder) = 0;
    virtual GOOCGroup* AddGroup(const GADict& dict, bool addToOrder) = 0;
    virtual void DeleteGroup(GOOCGroup* group) = 0;
    virtual GOOCMemberDict* CreateMemberDict();

    void Create(GODocument* document);
    void Attach(GODocument* document, const GADict& properties);

    GODocument* GetDocument() const { return mDocument; }
    const GADict& GetDict() const { return mProperties; }

    GOOCConfigDict* GetOCConfig();
    void GetConfigs(GTable<GOOCConfigDict*>& out);
    void GetAlternateConfigs(GTable<GOOCConfigDict*>& out);
    GOOCConfigDict* AddConfig(const GADict& config);
    void SetDefaultConfig(const GADict& config);
    bool RemoveConfigs();

    int32_t GetGroupCount() const;
    bool AllGroupsRemoved() const;
    void GetOCGroups(GTable<GOOCGroup*>& out);
    void GetGroupsFromArray(GTable<GOOCGroup*>& out, const GAObject& array);
    GOOCGroup* FindGroup(const GADict& dict);
    GOOCGroup* GetGroup(const GAObject& object);
    GOOCGroup* FindGroupByName(const GString& name, bool create);
    void FindGroups(GTable<GOOCGroup*>& out, const GString& pattern, bool ignoreCase,
                    bool matchPart, bool regex);
    GOOCMemberDict* GetMemberDict(const GADict& dict);
    GOOCGroupBase* GetItem(const GAObject& object);
    bool IsListedGroup(const GADict& dict) const;

protected:
    // /OCGs; GAExWrongObjectType when it is no array.
    GAArray GetGroupArray() const;
    // With `listed` the dictionary is known to be in /OCGs: a "no layer" answer cached while it
    // was not listed is replaced by its layer.
    GOOCGroup* CacheGroup(const GADict& dict, bool listed);
    void DeleteGroupFromConfigs(GOOCGroup* group);

private:
    // Holds the dictionary too, so that its address is not reused while the entry lives.
    struct GroupEntry {
        GAObject mObject;
        std::unique_ptr<GOOCGroup> mGroup;
    };
    struct MemberEntry {
        GAObject mObject;
        std::unique_ptr<GOOCMemberDict> mMember;
    };

    void MakeDefaultConfigDict();
    void LoadConfigs();
    void LoadAlternateConfigs();
    GOOCMemberDict* CacheMemberDict(const GADict& dict);

    GADict mProperties;
    GOOCProperties* mOwner;
    int32_t mInitialGroupCount;
    GODocument* mDocument;
    std::unique_ptr<GOOCConfigDict> mDefaultConfig;
    std::vector<std::unique_ptr<GOOCConfigDict>> mConfigs;
    std::unordered_map<GAObjectImp*, GroupEntry> mGroups;
    std::unordered_map<GAObjectImp*, MemberEntry> mMembers;
};
