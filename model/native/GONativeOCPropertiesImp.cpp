/*
 * Keeps the group array of the document and the cached group objects in step: a dictionary is
 * listed first, then cached as a group, and on request added to the default configuration.
 */
#include "model/native/GONativeOCPropertiesImp.h"

#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCConfigDict.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"

GONativeOCPropertiesImp::GONativeOCPropertiesImp(GOOCProperties* owner)
    : GOOCPropertiesImp(owner) {}

GONativeOCPropertiesImp::~GONativeOCPropertiesImp() = default;

GOOCGroup* GONativeOCPropertiesImp::CreateGroup(const GString& name, bool addToOrder) {
    const GADoc doc = GetDict().GetDoc();
    const GADict dict(doc, GAObjectImp::kCreateIndirect);
    dict.Put("Type", GAName(doc, GBuffer("OCG"), GAObjectImp::kCreateDirect));
    GetGroupArray().Append(dict);
    GOOCGroup* group = CacheGroup(dict, true);
    // The name is set through the group object, which therefore has to be cached first.
    group->SetName(name);
    if (addToOrder)
        GetOCConfig()->AddGroup(group);
    return group;
}

// Lists the dictionary as it is, without cloning it, so it must already belong to this document.
GOOCGroup* GONativeOCPropertiesImp::AddGroup(const GADict& dict, bool addToOrder) {
    GetGroupArray().Append(dict);
    GOOCGroup* group = CacheGroup(dict, true);
    if (addToOrder)
        GetOCConfig()->AddGroup(group);
    return group;
}

void GONativeOCPropertiesImp::DeleteGroup(GOOCGroup* group) {
    const GAArray groups = GetGroupArray();
    // Going backwards, a removal does not shift elements still to be tested, and repeated entries
    // all go: in A, G, G indexes 2 and 1 are removed.
    for (int32_t i = groups.GetCount() - 1; i >= 0; --i) {
        if (groups.Get(i) == group->GetDict())
            groups.RemoveAt(i);
    }
    DeleteGroupFromConfigs(group);
}
