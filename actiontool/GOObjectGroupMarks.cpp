#include "actiontool/GOObjectGroupMarks.h"

#include "core/text/GName.h"
#include "core/text/GUniqueIdGenerator.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAShallowCloneStrategy.h"

#include <set>
#include <vector>

namespace {

const GBuffer& GroupMarkTag() {
    static const GBuffer tag("TOLK:Group");
    return tag;
}

const GName& GroupIDKey() {
    static const GName key("GroupID");
    return key;
}

bool IsGroupMark(const GOMarkedContentProperty& level) {
    return level.GetTag() == GroupMarkTag();
}

// The level's GroupID when it is a group mark with a property dictionary holding a name there.
bool GroupIDOfLevel(const GOMarkedContentProperty& level, GBuffer& id) {
    if (!IsGroupMark(level))
        return false;
    const GAObject list = level.GetPropertyList();
    if (!list.IsValid() || list.GetType() != GAObjectImp::kDict)
        return false;
    const GAObject value = GADict(list).Get(GroupIDKey());
    if (value.GetType() != GAObjectImp::kName)
        return false;
    id = GAName(value).GetValue();
    return true;
}

bool HasGroupKind(const GOContentObject& object, int32_t kind) {
    return object.GetKindSet().Intersects(GOObjectKindSet(kind));
}

// A copy of the level whose property dictionary, a copy of the old one kept in memory, holds a
// new unique GroupID.
GSharedObject<GOMarkedContentProperty> RenewedGroupLevel(const GOMarkedContentProperty& level) {
    // One generator for the process: ids made in quick succession stay distinct.
    static GUniqueIdGenerator generator;
    const GADict old(level.GetPropertyList());
    const GADoc doc = old.GetDoc();
    GADict properties(doc, GAObjectImp::kCreateInline);
    GAShallowCloneStrategy strategy;
    properties.CopyEntriesFrom(old, strategy);
    GBuffer id;
    generator.Generate(id);
    properties.Put(GroupIDKey(), GAName(doc, id, GAObjectImp::kCreateInline));
    return GSharedObject<GOMarkedContentProperty>(
        new GOMarkedContentProperty(level.GetTag(), properties));
}

// Whether the level already is one the map gave out: an object renewed a second time with the
// same map, such as a clip shared by two copied elements, keeps its new id rather than getting
// a third one that no other copy has.
bool IsRenewedLevel(const GroupIDMap& map, const GSharedObject<GOMarkedContentProperty>& level) {
    for (int32_t slot = 0; slot < map.SlotCount(); ++slot) {
        if (map.IsUsed(slot) && map.ValueAt(slot) == level)
            return true;
    }
    return false;
}

void RenewNesting(GOContentObject& object, GroupIDMap& map) {
    GOMarkedContentLevels levels = object.GetMarkedContent();
    bool changed = false;
    for (int32_t index = 0; index < levels.GetCount(); ++index) {
        GBuffer id;
        if (!GroupIDOfLevel(*levels[index], id) || IsRenewedLevel(map, levels[index]))
            continue;
        const GSharedObject<GOMarkedContentProperty>* known = map.Find(id);
        if (known == nullptr) {
            map.Set(id, RenewedGroupLevel(*levels[index]));
            known = map.Find(id);
        }
        levels[index] = *known;
        changed = true;
    }
    if (changed)
        object.ModifyMarkedContent(levels);
}

} // namespace

bool GetObjectGroupID(const GOContentObject& object, GBuffer& groupID) {
    const GOMarkedContentLevels& levels = object.GetMarkedContent();
    for (int32_t index = levels.GetCount() - 1; index >= 0; --index) {
        if (GroupIDOfLevel(*levels[index], groupID))
            return true;
    }
    groupID = GBuffer();
    return false;
}

bool IsInObjectGroup(const GOContentObject& object) {
    const GOMarkedContentLevels& levels = object.GetMarkedContent();
    for (int32_t index = 0; index < levels.GetCount(); ++index) {
        if (IsGroupMark(*levels[index]))
            return true;
    }
    return false;
}

void RenewObjectGroupIDs(GOContentObject& object, GroupIDMap& map) {
    // The walk keeps its own stack, so deep clipping groups and forms cannot exhaust the call
    // stack. A null object marks the end of a form's content: its resource leaves the way.
    std::vector<GOContentObject*> pending{&object};
    std::vector<const void*> formsOnTheWay;
    std::set<const GOContentObject*> done;
    while (!pending.empty()) {
        GOContentObject* current = pending.back();
        pending.pop_back();
        if (current == nullptr) {
            formsOnTheWay.pop_back();
            continue;
        }
        // An object reached twice, such as a clip shared by elements of one form, would get a
        // second new id.
        if (!done.insert(current).second)
            continue;
        if (HasGroupKind(*current, GOClippingGroup::kKind)) {
            auto* group = dynamic_cast<GOClippingGroup*>(current);
            for (int32_t index = group ? group->GetMemberCount() - 1 : -1; index >= 0; --index)
                pending.push_back(group->GetMember(index));
            continue;
        }
        RenewNesting(*current, map);
        if (HasGroupKind(*current, GOForm::kKind)) {
            auto* form = dynamic_cast<GOForm*>(current);
            const void* key = form ? static_cast<const void*>(form->GetFormResource()) : nullptr;
            bool again = false;
            for (const void* onTheWay : formsOnTheWay)
                again = again || (key != nullptr && onTheWay == key);
            if (form && !again) {
                formsOnTheWay.push_back(key);
                pending.push_back(nullptr);
                GOContent* content = form->GetContent();
                for (int32_t index = content ? content->GetCount() - 1 : -1; index >= 0; --index)
                    pending.push_back(content->GetAt(index));
            }
        }
        if (HasGroupKind(*current, GOElement::kKind)) {
            if (auto* element = dynamic_cast<GOElement*>(current)) {
                if (GOClippingObject* clip = element->GetClipState())
                    pending.push_back(clip);
            }
        }
    }
}

void RemoveObjectGroupMarks(GOContentObject& object) {
    if (HasGroupKind(object, GOClippingGroup::kKind))
        return;
    GOMarkedContentLevels levels = object.GetMarkedContent();
    bool changed = false;
    for (int32_t index = levels.GetCount() - 1; index >= 0; --index) {
        if (IsGroupMark(*levels[index])) {
            levels.RemoveAt(index);
            changed = true;
        }
    }
    if (changed)
        object.ModifyMarkedContent(levels);
}
