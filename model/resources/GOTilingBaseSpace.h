#pragma once

#include "core/memory/GSharedObject.h"
#include "model/content/GOUniformColorSpace.h"

// The space [/Pattern base] of uncoloured tiling patterns: the colour operand is a colour of
// the base space, so all component work goes to that space.
class GOTilingBaseSpace : public GOUniformColorSpace {
public:
    static constexpr int32_t kKind = 57;
    // How many tiling base spaces may stand in a row before the base proper. Real files have
    // one; the bound ends chains that a damaged file nests without end or leads back to the
    // space itself.
    static constexpr int32_t kMaxBaseDepth = 32;

    explicit GOTilingBaseSpace(const GAObject& array);
    ~GOTilingBaseSpace() override;

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;
    void ClampValue(GOColorValue& value) const override;
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override;
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override;
    bool IsEquivalent(const GOColorSpaceResource& other) const override;
    bool IsEqual(const GOColorSpaceResource& other) const override;
    ColorSpaceType GetType() const override { return kTilingBase; }
    void GetFamilyName(GBuffer& name) const override;
    // Element 1 of the array as the factory's colour space, kept once found. A chain of
    // tiling base spaces that comes back to this one or runs deeper than kMaxBaseDepth raises
    // GOSimpleException 1112023; so does asking for components of a base that has none.
    GOColorSpaceResource* GetBaseSpace() override;
    int32_t GetComponentCount() override;
    int32_t GetComponentRanges(GTable<double>& ranges) override;

private:
    GOTilingBaseSpace(const GOTilingBaseSpace& source, GOCloneStrategy& strategy);

    GOColorSpaceResource& Base() const;
    GOUniformColorSpace& UniformBase() const;
    // The factory's space for element 1, without keeping it.
    GOColorSpaceResource* LookUpBase() const;

    // Filled on first use; the base's factory entry and this reference keep it alive.
    mutable GSharedObject<GOColorSpaceResource> mBase;
};
