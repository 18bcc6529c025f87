#pragma once

#include "model/resources/GOOCOrderNode.h"
#include "pdf/objects/GADict.h"

#include <cstdint>
#include <memory>
#include <vector>

class GAArray;
class GBuffer;
class GName;
class GOOCConfigDictImp;
class GOOCProperties;
class GOOCUsageApplication;
template <class K, class V>
class GDict;
template <class K>
class GSet;
template <typename T>
class GTable;

// One layer configuration (/D or an element of /Configs): the layers' states when the document
// opens, the locked layers, the order a layer panel shows (this object is the root of that
// tree) and the usage applications of /AS.
class GOOCConfigDict : public GOOCOrderNode {
public:
    enum BaseState : int32_t {
        kBaseOn = 0,
        kBaseOff = 1,
        kBaseUnchanged = 2,
    };

    // Reads /AS and /Order; each element of /AS must be a dictionary.
    GOOCConfigDict(GOOCProperties* owner, const GADict& dict);
    ~GOOCConfigDict() override;

    GOOCProperties* GetOwner() const { return mOwner; }
    const GADict& GetDict() const { return mDict; }

    // Absent or unknown: on.
    int32_t GetBaseState() const;
    // Unchanged counts as off here ...
    bool IsGroupOn(const GOOCGroup* group) const;
    // ... and as on for the whole map.
    void GetGroupStates(GDict<GOOCGroup*, bool>& out) const;
    void SetGroupState(GOOCGroup* group, bool on);
    void GetLockedGroups(GTable<GOOCGroup*>& out) const;
    // Empty when /Name is no string.
    GString GetName() const;
    void SetName(const GString& name);

    void GetUsageApplications(GTable<GOOCUsageApplication*>& out) const;
    // The categories of the print usage applications that list the layer, each once.
    void GetPrintCategories(const GOOCGroup* group, GTable<GBuffer>& out) const;
    // The layer's own print state when it is covered by exactly the category Print; else 2.
    int32_t GetPrintState(GOOCGroup* group) const;
    // 0 on, 1 off, 2 none; true when anything changed.
    bool SetPrintUsage(GOOCGroup* group, int32_t state);

    // Appends the layer to the order through the implementation.
    void AddGroup(GOOCGroup* group);
    // Writes the order tree back through the implementation.
    void CommitOrder();
    void AppendGroupToOrder(GOOCGroup* group);
    void ReloadOrder();
    // Writes the tree into /Order (removed when the tree is empty); answers /Order.
    GAObject WriteOrder();
    // Out of /ON, /OFF, the order and the usage applications; /Locked is left as it is.
    void RemoveGroup(GOOCGroup* group);

private:
    void ReadUsageApplications();
    void ParseOrder(GOOCOrderNode& node, const GAArray& array, int32_t depth,
                    GSet<GAObjectImp*>& seen);
    void WriteOrderNode(const GOOCOrderNode& node, const GAArray& array) const;
    bool RemoveFirstOrderNodeOf(const GOOCGroup* group);
    bool ArrayListsGroup(const GName& key, const GOOCGroup* group) const;
    void AddGroupToArray(const GName& key, GOOCGroup* group);
    void RemoveGroupFromArray(const GName& key, GOOCGroup* group);
    bool HasPrintOnlyCategory(const GOOCGroup* group) const;

    GOOCProperties* mOwner;
    GADict mDict;
    std::vector<std::unique_ptr<GOOCUsageApplication>> mUsageApplications;
    std::unique_ptr<GOOCConfigDictImp> mImp;
};
