#include "model/resources/GOOCUsageApplication.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCConfigDict.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAName.h"

GOOCUsageApplication::GOOCUsageApplication(GOOCConfigDict* config, const GADict& dict)
    : mConfig(config), mDict(dict) {}

void GOOCUsageApplication::GetEvent(GBuffer& out) const {
    GAName(mDict.Get("Event")).GetValue(out);
}

void GOOCUsageApplication::GetCategories(GTable<GBuffer>& out) const {
    out.RemoveAll();
    const GAArray categories(mDict.Get("Category"));
    const int32_t count = categories.GetCount();
    for (int32_t i = 0; i < count; ++i)
        out.Append(categories.GetName(i).GetValue());
}

void GOOCUsageApplication::GetGroups(GTable<GOOCGroup*>& out) const {
    mConfig->GetOwner()->GetGroupsFromArray(out, mDict.Get("OCGs"));
}

bool GOOCUsageApplication::ListsGroup(const GOOCGroup* group) const {
    const GAObject groups = mDict.Get("OCGs");
    if (groups.GetType() != GAObjectImp::kArray)
        return false;
    const GAArray list(groups);
    const int32_t count = list.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        if (list.Get(i) == group->GetDict())
            return true;
    }
    return false;
}

bool GOOCUsageApplication::RemoveGroup(const GOOCGroup* group) const {
    if (!ListsGroup(group))
        return false;
    const GAArray list(mDict.Get("OCGs"));
    for (int32_t i = list.GetCount() - 1; i >= 0; --i) {
        if (list.Get(i) == group->GetDict())
            list.RemoveAt(i);
    }
    return true;
}
