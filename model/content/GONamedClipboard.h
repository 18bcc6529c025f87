#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GSharedObject.h"
#include "model/native/GONamesRegistry.h"

#include <cstdint>
#include <memory>
#include <vector>

class GOCloneStrategy;
class GOContentObject;
class GOResource;
class GOXObject;

// Content objects copied under a name by one action and pasted by later ones, on any page and
// any number of times. An entry pasted as one XObject keeps the resource made for it, so every
// later paste of the entry refers to the same resource. Ids 1 to 1024.
class GONamedClipboard : public GONamesRegistry {
public:
    using ObjectList = std::vector<std::unique_ptr<GOContentObject>>;

    explicit GONamedClipboard(bool untitledNames);
    ~GONamedClipboard() override;

    // Takes over the objects (the list is left empty) as the entry of id; the entry's earlier
    // objects and its XObject resource are dropped. Under id 0 the objects are deleted.
    void Store(ObjectList& objects, uint32_t id);
    // Clones of the entry's objects in stored order; empty for an id without an entry.
    void GetObjects(ObjectList& out, uint32_t id, GOCloneStrategy& strategy) const;
    // One XObject element painting the whole entry; empty when the id has nothing.
    void GetAsXObject(std::unique_ptr<GOXObject>& out, uint32_t id, GOCloneStrategy& strategy);

private:
    void CacheResourceOf(uint32_t id, const GOXObject& element);

    GDict<int32_t, ObjectList*> mEntries; // owns the lists
    GDict<int32_t, GSharedObject<GOResource>> mXObjectCache;
};
