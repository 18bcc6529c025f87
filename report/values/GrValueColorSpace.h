#pragma once

#include "core/memory/GSharedObject.h"
#include "report/values/GrValue.h"
#include "report/values/GrValueStringID.h"

#include "model/resources/GOColorSpaceResource.h"
class GString;

// A colour space of the checked document, with the message id that names its kind.
class GrValueColorSpace : public GrValue {
public:
    // No colour space; named "Unknown color space".
    GrValueColorSpace();
    ~GrValueColorSpace() override;

    // "ColorSpace" through the object factory, then the "Name" message id.
    void Read(const GAObject& stored) override;
    // A copy of the colour space made in the target; the null object without a colour space.
    GAObject Write(const GADoc& target) const override;
    uint32_t Hash() const override;
    // The same resource.
    bool Equals(const GrValue& other) const override;
    bool Less(const GrValue& other) const override;
    // Equivalent PDF definitions, possibly of different documents.
    bool IsEquivalent(const GrValue& other) const override;
    int32_t GetType() const override { return kColorSpace; }
    void Accept(GrValueVisitor& visitor) const override;
    // Holds the colour space of the target's copy of its PDF object, with the name it has.
    void KeepCopyIn(const GADoc& target, GACloneStrategy& strategy) override;

    virtual void GetName(GString& out) const;

    // Keeps a reference and names the space by its kind (forgetting stored texts).
    void SetColorSpace(GOColorSpaceResource* space);
    GOColorSpaceResource* GetColorSpace() const { return mSpace.Get(); }
    int32_t GetNameID() const { return mName.GetID(); }

private:
    GSharedObject<GOColorSpaceResource> mSpace;
    GrValueStringID mName;
};
