/*
 * Expands a colorant reference into entries of a list and reads a reference back to its name.
 * Entries are matched by name alone, so a colorant of another space counts as listed when the
 * names agree. A null or non-special space adds nothing here, while the name lookup throws for it.
 */
#include "graphics/objectcolour/GOColorantRef.h"

#include "model/GOException.h"
#include "model/resources/GOSpecialColorSpace.h"

namespace {

int32_t FindColorantEntry(const GOColorantList& list, const GBuffer& name) {
    for (int32_t i = 0; i < list.GetCount(); ++i)
        if (list[i].mName == name)
            return i;
    return -1;
}

} // namespace

void AddColorantsToList(GOColorantList& list, const GOColorantRef& reference, bool move) {
    GOColorSpaceResource* space = reference.mSpace.Get();
    auto* special = dynamic_cast<GOSpecialColorSpace*>(space);
    if (!special || reference.mIndex == GOColorantRef::kNoColorant)
        return;
    GTable<GBuffer> names;
    special->GetColorantNames(names);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        // Index 2 lets only the third name through; an index past the last name matches none and
        // leaves the list as it was.
        if (reference.mIndex != GOColorantRef::kAllColorants && reference.mIndex != i)
            continue;
        const int32_t listed = FindColorantEntry(list, names[i]);
        if (listed >= 0) {
            if (move) {
                // Copied before the removal, which takes the listed element away.
                const GOColorantRef entry = list[listed];
                list.RemoveAt(listed);
                list.Append(entry);
            }
            continue;
        }
        GOColorantRef entry;
        entry.mSpace = reference.mSpace;
        entry.mIndex = i;
        entry.mName = names[i];
        if (special->FindNoneColorant()) {
            if (GOColorSpaceResource* colorant = special->GetColorantSpace(names[i])) {
                entry.mSpace = GSharedObject<GOColorSpaceResource>(colorant);
                // The index now counts within the colorant's own space, where GetColorantNameOf
                // will look it up.
                entry.mIndex = 0;
            }
        }
        list.Append(entry);
    }
}

GBuffer GetColorantNameOf(const GOColorantRef& reference) {
    auto* special = dynamic_cast<GOSpecialColorSpace*>(reference.mSpace.Get());
    GTable<GBuffer> names;
    if (special != nullptr)
        special->GetColorantNames(names);
    if (special == nullptr || reference.mIndex < 0 || reference.mIndex >= names.GetCount())
        throw GOSimpleException(1112023);
    return names[reference.mIndex];
}
