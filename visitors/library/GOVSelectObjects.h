#pragma once

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <functional>

class GOObject;

// Selects exactly the objects a tool already holds (or those a predicate picks), for tools and
// actions that run a selection over a document from their own list of objects. Never
// registered: whoever needs one constructs it.
class GOVSelectObjects : public GOVDefaultSelect {
public:
    // The objects to select, shared between a visitor and its clones; the objects are not owned
    // and must outlive every run.
    class ObjectSet : public GRefCount {
    public:
        ObjectSet() : mObjects(5) {}
        bool Add(const GOObject* object) { return mObjects.Add(object); }
        bool Contains(const GOObject* object) const { return mObjects.Contains(object); }

    private:
        GSet<const GOObject*> mObjects;
    };
    using ObjectSetHandle = GSharedObject<ObjectSet>;
    using Predicate = std::function<bool(const GOObject&)>;

    explicit GOVSelectObjects(const ObjectSetHandle& objects);
    // A new set of the table's objects (each once).
    explicit GOVSelectObjects(const GTable<GOObject*>& objects);
    explicit GOVSelectObjects(Predicate predicate);
    GOVSelectObjects(const GOVSelectObjects& other);
    ~GOVSelectObjects() override;

    // Shares the object set; a visitor made from a predicate alone passes its predicate on, so
    // a clone selects what its source selects.
    GOVisitorBase* Clone() const override;
    // Null for a visitor made from a predicate alone.
    const ObjectSetHandle& GetObjectSet() const { return mObjects; }

    // No stored form: a tool builds it from the objects it holds.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectObject(GOObject* object) override;

private:
    ObjectSetHandle mObjects;
    // Empty while there is an object set: membership decides then.
    Predicate mPredicate;
};
