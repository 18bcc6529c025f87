#pragma once

#include "pdf/objects/GADict.h"

class GOOCGroup;
class GOOCProperties;
class GString;
template <class K, class V>
class GDict;
template <typename T>
class GTable;

// What content is marked with as optional: a layer or a membership dictionary over layers. The
// state map holds layers switched on (true) or off; a layer it does not hold counts as on.
class GOOCGroupBase {
public:
    // The properties outlive the item; the dictionary gains a reference.
    GOOCGroupBase(GOOCProperties* owner, const GADict& dict);
    GOOCGroupBase(const GOOCGroupBase&) = delete;
    GOOCGroupBase& operator=(const GOOCGroupBase&) = delete;
    virtual ~GOOCGroupBase();

    virtual bool IsMemberDict() const = 0;
    // Text for the user, appended to out.
    virtual void Describe(GString& out) const = 0;
    virtual bool IsVisible(const GDict<GOOCGroup*, bool>& state) const = 0;
    virtual bool RefersTo(const GOOCGroup* group) const = 0;
    // Appends the layers the item depends on that the table does not hold yet.
    virtual void CollectGroups(GTable<GOOCGroup*>& groups) const = 0;

    GOOCProperties* GetOwner() const { return mOwner; }
    const GADict& GetDict() const { return mDict; }

protected:
    GOOCProperties* mOwner;
    GADict mDict;
};
