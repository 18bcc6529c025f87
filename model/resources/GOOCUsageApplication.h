#pragma once

#include "pdf/objects/GADict.h"

class GBuffer;
class GOOCConfigDict;
class GOOCGroup;
template <typename T>
class GTable;

// One usage application of a configuration's /AS: the layers whose states follow an event.
class GOOCUsageApplication {
public:
    GOOCUsageApplication(GOOCConfigDict* config, const GADict& dict);

    const GADict& GetDict() const { return mDict; }
    // /Event as a name; GAExWrongObjectType when it is missing or of another kind.
    void GetEvent(GBuffer& out) const;
    // The names of /Category; GAExWrongObjectType when it is no array of names.
    void GetCategories(GTable<GBuffer>& out) const;
    void GetGroups(GTable<GOOCGroup*>& out) const;
    bool ListsGroup(const GOOCGroup* group) const;
    // True when the layer was among /OCGs and was taken out.
    bool RemoveGroup(const GOOCGroup* group) const;

private:
    GOOCConfigDict* mConfig;
    GADict mDict;
};
