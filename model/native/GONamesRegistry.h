#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GNonCopyable.h"
#include "core/memory/GRefCount.h"
#include "core/text/GString.h"

#include <cstdint>

// Hands out small numeric ids from a fixed pool and keeps a user-visible name for each id in
// use. Ids come from the front of the free list and released ids go to its back, so an id comes
// back only after all those never used. Id 0 means no id: it is never stored, and every
// operation given 0 does nothing. The pool is filled by the subclasses.
class GONamesRegistry : public GNonCopyable, public GRefCount {
public:
    // With untitledNames false, AcquireUntitled stores empty names.
    explicit GONamesRegistry(bool untitledNames);
    ~GONamesRegistry() override;

    // The first free id under the name, or 0 when none is free. The name may be in use already.
    virtual uint32_t Acquire(const GString& name);
    // The first free id under a generated name ("Untitled 1", "Untitled 2", ... the first not in
    // use), or 0 when none is free.
    virtual uint32_t AcquireUntitled();
    // Drops the id's name and puts the id at the end of the free list.
    virtual void Release(uint32_t id);
    // All stored names in ascending id order; returns their count.
    virtual int32_t GetNames(GTable<GString>& names) const;
    // Stores or replaces the id's name; the free list is not touched.
    virtual void SetName(uint32_t id, const GString& name);
    // The id's name, or the empty string.
    virtual GString GetName(uint32_t id) const;
    // The id holding the name, or 0.
    virtual uint32_t FindId(const GString& name) const;
    virtual GString MakeUntitledName() const;

    int32_t GetFreeCount() const { return mFreeIds.GetCount(); }

protected:
    void AddFreeId(uint32_t id) { mFreeIds.Append(id); }

private:
    bool IsNameInUse(const GString& name) const;
    uint32_t TakeFirstFreeId();

    bool mUntitledNames;
    GTable<uint32_t> mFreeIds;
    GDict<int64_t, GString> mNames;
};
