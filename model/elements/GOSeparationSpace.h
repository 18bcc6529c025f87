#pragma once

#include "model/resources/GOSpecialColorSpace.h"

// A Separation space, [/Separation colorant alternate tintTransform]: one component, the tint of
// the colorant.
class GOSeparationSpace : public GOSpecialColorSpace {
public:
    static constexpr int32_t kKind = 69;

    explicit GOSeparationSpace(const GAObject& array) : GOSpecialColorSpace(array) {}
    ~GOSeparationSpace() override;

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;
    // A tint into [0, 1].
    void ClampValue(GOColorValue& value) const override;
    // A tint as it is; a one-component N value as a tint; null (the value gone) otherwise.
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override;
    // The full tint, 1.
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override;
    // Equivalent arrays; an object-layer failure answers false.
    bool IsEquivalent(const GOColorSpaceResource& other) const override;
    // The same colorant name, whatever the alternates.
    bool IsEqual(const GOColorSpaceResource& other) const override;
    ColorSpaceType GetType() const override { return kSeparation; }
    int32_t GetComponentCount() override { return 1; }
    int32_t GetComponentRanges(GTable<double>& ranges) override;
    // A one-component value through the tint transform into the alternate space, then through
    // that space's alternates; null for other values.
    std::unique_ptr<GOColorSpec> CreateTintValueChecked(const GOColorValue& value) override;

    void GetColorantNames(GTable<GBuffer>& names) const override;
    // Exactly one name, else GOSimpleException 1112012.
    void SetColorantNames(const GTable<GBuffer>& names) override;
    bool RenameColorants(const GDict<GBuffer, GBuffer>& map) override;
    // This space for its own colorant name, else null.
    GOColorSpaceResource* GetColorantSpace(const GBuffer& name) override;

private:
    GOSeparationSpace(const GOSeparationSpace& source, GOCloneStrategy& strategy)
        : GOSpecialColorSpace(source, strategy) {}
};
