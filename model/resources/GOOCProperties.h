#pragma once

#include <cstdint>
#include <memory>

class GADict;
class GAObject;
class GODocument;
class GOOCConfigDict;
class GOOCGroup;
class GOOCGroupBase;
class GOOCMemberDict;
class GOOCPropertiesImp;
class GString;
template <class K, class V>
class GDict;
template <typename T>
class GTable;

// A document's optional content (/OCProperties of the catalog): the list of layers /OCGs, the
// default configuration /D and the alternate ones /Configs. Every operation goes to the
// implementation the factory makes, which owns and caches the layers, membership dictionaries
// and configurations it hands out.
class GOOCProperties {
public:
    // New optional content for the document: an indirect /OCProperties in the catalog with an
    // empty /OCGs and a default configuration named "Default".
    explicit GOOCProperties(GODocument* document);
    // The document's existing /OCProperties; a missing or mistyped /OCGs becomes an empty
    // array and a missing /D is made without marking the document modified. A failure of the
    // object layer there is GOSimpleException 1122300.
    GOOCProperties(GODocument* document, const GADict& properties);
    GOOCProperties(const GOOCProperties&) = delete;
    GOOCProperties& operator=(const GOOCProperties&) = delete;
    ~GOOCProperties();

    GOOCPropertiesImp* GetImp() const { return mImp.get(); }
    GODocument* GetDocument() const;
    const GADict& GetDict() const;

    // Every layer on or off as the default configuration says.
    void FillVisibilityState(GDict<GOOCGroup*, bool>& state);

    // Configurations: the default one first, then one per element of /Configs.
    void GetConfigs(GTable<GOOCConfigDict*>& out);
    void GetAlternateConfigs(GTable<GOOCConfigDict*>& out);
    GOOCConfigDict* GetOCConfig();
    // Appends the dictionary to /Configs (made when it is no array).
    GOOCConfigDict* AddConfig(const GADict& config);
    void SetDefaultConfig(const GADict& config);
    // Deletes the alternate configurations and /Configs; true when the key was there.
    bool RemoveConfigs();

    int32_t GetGroupCount() const;
    // True when the layers read at attaching are all gone.
    bool AllGroupsRemoved() const;
    void GetOCGroups(GTable<GOOCGroup*>& out);
    // The layers of an array of layer dictionaries; no array: none.
    void GetGroupsFromArray(GTable<GOOCGroup*>& out, const GAObject& array);
    // The layer of a dictionary listed in /OCGs, else null.
    GOOCGroup* FindGroup(const GADict& dict);
    // Null unless the object is a dictionary listed in /OCGs.
    GOOCGroup* GetGroup(const GAObject& object);
    bool IsListedGroup(const GADict& dict) const;
    // The first layer of that name; with `create` a new one when none has it.
    GOOCGroup* FindGroupByName(const GString& name, bool create);
    // The layers whose names match; a bad regular expression matches none.
    void FindGroups(GTable<GOOCGroup*>& out, const GString& pattern, bool ignoreCase,
                    bool matchPart, bool regex);
    GOOCMemberDict* GetMemberDict(const GADict& dict);
    // What content or an annotation marked with the object stands for: a layer (/Type /OCG) or
    // a membership dictionary (/Type /OCMD); null otherwise.
    GOOCGroupBase* GetItem(const GAObject& object);

    GOOCMemberDict* CreateMemberDict();
    GOOCGroup* CreateGroup(const GString& name, bool addToOrder);
    GOOCGroup* AddGroup(const GADict& dict, bool addToOrder);
    // Out of /OCGs and out of every configuration; the layer object stays valid.
    void DeleteGroup(GOOCGroup* group);

private:
    std::unique_ptr<GOOCPropertiesImp> mImp;
};
