#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/content/GOContentObject.h"
#include "pdf/objects/GADict.h"

#include <cstdint>
#include <memory>

class GAObject;
class GOResource;

// A marked-content point (MP, or DP with a property list), or a marked-content sequence with
// nothing inside (BMC or BDC directly followed by EMC). The property list is either a named
// resource of the resources dictionary or a dictionary written inline in the content; at most
// one of the two is set.
class GOMark : public GOContentObject {
public:
    static constexpr int32_t kKind = 16;

    // The properties set by SetProperties' rules, then the owner told.
    GOMark(const GBuffer& tag, const GAObject& properties, int32_t type);
    // The named property list (a reference taken), or none for null.
    GOMark(const GBuffer& tag, GOResource* resource, int32_t type);
    // No properties.
    GOMark(const GBuffer& tag, int32_t type);
    ~GOMark() override;

    // The content object's kinds and 16.
    const GOObjectKindSet& GetKindSet() const override;
    // Tag, flag and type copied; the resource through the strategy; the inline dictionary
    // copied into the target document when the strategy has an object-layer strategy.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // A replacement of the resource on a selected mark (the owner told), then VisitMark.
    void Process(GOVisitor& visitor) override;

    virtual bool HasProperties() const { return mHasProperties; }
    virtual GBuffer GetTag() const { return mTag; }
    // The resource's dictionary, else the inline one; the null object without properties.
    virtual GAObject GetProperties() const;
    virtual GOResource* GetPropertiesResource() const { return mResource.Get(); }
    virtual GOResource* GetResource() const { return mResource.Get(); }
    // An inline dictionary is kept as it is; any other dictionary becomes the factory's property
    // list; anything else clears the properties. The owner is told.
    virtual void SetProperties(const GAObject& object);
    // Null clears the properties; the inline dictionary is dropped in every case.
    virtual void SetPropertiesResource(GOResource* resource);

    // 0 a marked-content point; anything else an empty sequence.
    int32_t GetMarkType() const { return mType; }

protected:
    // No tag and no properties: a point.
    GOMark() : mType(0) {}

private:
    GOMark(const GOMark& other, GOCloneStrategy& strategy);
    void ApplyProperties(const GAObject& object);

    GBuffer mTag;
    bool mHasProperties = false;
    GSharedObject<GOResource> mResource;
    GADict mInline;
    int32_t mType;
};
