#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSmartPtr.h"
#include "visitors/framework/GOVDefaultInform.h"

class GOObject;

// Appends every selected object the walk offers (the document, pages, contents, elements,
// clipping objects), in walk order, to a table it shares with the caller.
class GOVGetSelectedObjects : public GOVDefaultInform {
public:
    using Objects = GSmartPtr<GTable<GOObject*>>;

    // A new empty table.
    GOVGetSelectedObjects();
    explicit GOVGetSelectedObjects(const Objects& objects);
    GOVGetSelectedObjects(const GOVGetSelectedObjects& other);
    ~GOVGetSelectedObjects() override;

    const Objects& GetObjects() const { return mObjects; }

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void InformObject(GOObject* object) override;

private:
    Objects mObjects;
};
