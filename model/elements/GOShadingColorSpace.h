#pragma once

#include "core/memory/GSharedObject.h"
#include "model/resources/GOPatternResource.h"

class GOColorSpec;
class GOResource;
class GOShadingResource;

// A shading pattern (PatternType 2) used as a colour: its shading and its graphics-state
// parameters, both read through the object factory on first use and kept. It holds no colour
// values; its base space is the shading's colour space.
class GOShadingColorSpace : public GOPatternResource {
public:
    static constexpr int32_t kKind = 72;

    explicit GOShadingColorSpace(const GAObject& object) : GOPatternResource(object) {}
    ~GOShadingColorSpace() override;

    // Kinds 1, 31, 32, 71 and 72.
    const GOObjectKindSet& GetKindSet() const override;
    // The copy reads its shading and parameters again.
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    // Visits the space, then its shading once per walk; a replaced shading makes a replacement
    // of this space, recorded as its translation.
    void Process(GOVisitor& visitor) override;
    void ClampValue(GOColorValue& value) const override;
    // Deletes the value: a pattern space holds none.
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override;
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override;
    // This space, or a shading pattern with an equivalent definition; failures of the object
    // layer answer false.
    bool IsEquivalent(const GOColorSpaceResource& other) const override;
    ColorSpaceType GetType() const override { return kShadingPattern; }
    void GetFamilyName(GBuffer& name) const override;
    bool IsUniform() const override { return false; }
    // The shading's colour space and its process space. Borrowed.
    GOColorSpaceResource* GetBaseSpace() override;
    GOColorSpaceResource* GetProcessSpace() override;
    // The shading's box.
    void GetBBox(GRectBase<double>& box) override;
    // /Matrix when it is an array, else the identity; set as a new direct array.
    void GetMatrix(GMatrix& matrix) override;
    void SetMatrix(const GMatrix& matrix) override;

    // /Shading through the factory, kept. Borrowed; a missing or broken shading fails in the
    // object layer or the shading's own construction.
    GOShadingResource* GetShading();
    // /ExtGState through the factory, kept; null when the pattern has none (looked up once).
    // Borrowed.
    GOResource* GetExtGState();
    // One solid colour standing for the pattern, in the shading's colour space: an axial or
    // radial shading's colour at the start of its domain, any other shading's default value.
    // Out is left empty when the shading has no colour space.
    void GetRepresentativeColor(GOColorSpec& out);
    // Sets the space of the shared shading itself: every user of the shading sees it.
    bool SetShadingColorSpace(GOColorSpaceResource* space);

private:
    GOShadingColorSpace(const GOShadingColorSpace& source, GOCloneStrategy& strategy)
        : GOPatternResource(source, strategy) {}

    GADict PatternDict() const;

    GSharedObject<GOResource> mShading;
    GSharedObject<GOResource> mExtGState;
    bool mExtGStateRead = false;
};
