#pragma once

#include "core/memory/GSharedObject.h"
#include "report/values/GrValue.h"

#include "model/resources/GOResource.h"

// An XObject of the checked document that shows a finding.
class GrValueViewingMode : public GrValue {
public:
    GrValueViewingMode() = default;
    // Keeps a reference to the XObject resource.
    explicit GrValueViewingMode(GOResource* xobject) : mXObject(xobject) {}
    ~GrValueViewingMode() override;

    // "ViewingMode", a stream, through the object factory.
    void Read(const GAObject& stored) override;
    // A copy of the XObject's stream made in the target; the null object without one.
    GAObject Write(const GADoc& target) const override;
    uint32_t Hash() const override;
    // The same resource.
    bool Equals(const GrValue& other) const override;
    bool Less(const GrValue& other) const override;
    // Streams equal within small numeric tolerances.
    bool IsEquivalent(const GrValue& other) const override;
    int32_t GetType() const override { return kViewingMode; }
    void Accept(GrValueVisitor& visitor) const override;
    // Holds the XObject of the target's copy of its stream.
    void KeepCopyIn(const GADoc& target, GACloneStrategy& strategy) override;

    GOResource* GetXObject() const { return mXObject.Get(); }

private:
    GSharedObject<GOResource> mXObject;
};
