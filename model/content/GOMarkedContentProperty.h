#pragma once

#include "core/memory/GAllocator.h"
#include "core/memory/GRefCount.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAObject.h"

// One level of marked-content nesting: the tag of a "BMC"/"BDC" section and, for "BDC", its
// property list. Levels are shared by every object read inside the section, so they are counted.
class GOMarkedContentProperty : public GRefCount, public GFastAllocatable {
public:
    explicit GOMarkedContentProperty(const GBuffer& tag);
    // The object is taken as SetPropertyList takes it.
    GOMarkedContentProperty(const GBuffer& tag, const GAObject& propertyList);
    ~GOMarkedContentProperty() override;

    virtual const GBuffer& GetTag() const;
    virtual bool HasProperties() const;
    // The inline list when there is one, else the null object.
    virtual GAObject GetPropertyList() const;
    // A dictionary that lives only in memory becomes the inline list; any other object leaves
    // the level without properties, which is not an error: the reader hands over whatever
    // operand the section carried.
    virtual void SetPropertyList(const GAObject& object);

    // Same tag bytes and either equivalent inline lists or neither having one.
    bool IsEqual(const GOMarkedContentProperty& other) const;

private:
    GBuffer mTag;
    // Invalid (empty handle) when the level has no inline list.
    GAObject mInlineList;
};
