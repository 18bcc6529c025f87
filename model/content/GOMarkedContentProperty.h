#pragma once

#include "core/memory/GAllocator.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOPropertiesResource.h"
#include "pdf/objects/GAObject.h"

class GOCloneStrategy;

// One level of marked-content nesting: the tag of a "BMC"/"BDC" section and, for "BDC", its
// property list: either the shared resource of a list that lives in the file, or a list that
// lives only in memory (written inline after the tag). At most one of the two is set. Levels are
// shared by every object read inside the section, so they are counted.
class GOMarkedContentProperty : public GRefCount, public GFastAllocatable {
public:
    explicit GOMarkedContentProperty(const GBuffer& tag);
    GOMarkedContentProperty(const GBuffer& tag,
                            const GSharedObject<GOPropertiesResource>& resource);
    // The object is taken as SetPropertyList takes it.
    GOMarkedContentProperty(const GBuffer& tag, const GAObject& propertyList);
    // The same tag; the resource the strategy gives for the source's; the inline list copied
    // deeply into the strategy's target document when the strategy copies PDF objects, else
    // shared.
    GOMarkedContentProperty(const GOMarkedContentProperty& source, GOCloneStrategy& strategy);
    ~GOMarkedContentProperty() override;

    virtual const GBuffer& GetTag() const;
    virtual bool HasProperties() const;
    // The resource's dictionary, else the inline list, else the null object.
    virtual GAObject GetPropertyList() const;
    // May be null.
    virtual GSharedObject<GOPropertiesResource> GetPropertiesResource() const;
    // A dictionary that lives only in memory becomes the inline list; a dictionary of the file
    // is taken through the object factory's properties resource for it; any other object
    // leaves the level without properties, which is not an error: the reader hands over
    // whatever operand the section carried.
    virtual void SetPropertyList(const GAObject& object);
    // Clears the inline list.
    virtual void SetPropertiesResource(const GSharedObject<GOPropertiesResource>& resource);

    // Same tag bytes and either equivalent inline lists, or neither having one and the same
    // resource (both none counts as the same).
    bool IsEqual(const GOMarkedContentProperty& other) const;

private:
    GBuffer mTag;
    GSharedObject<GOPropertiesResource> mResource;
    // Invalid (empty handle) when the level has no inline list.
    GAObject mInlineList;
};
