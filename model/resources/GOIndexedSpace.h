#pragma once

#include "core/memory/GSharedObject.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOUniformColorSpace.h"

#include <vector>

class GOImageChainingFilter;

// An Indexed space, [/Indexed base hival lookup]: palette indexes 0 to hival standing for the
// colours of the base space that the lookup bytes give, one byte per base component. The base
// space and the palette are read once and kept.
class GOIndexedSpace : public GOUniformColorSpace {
public:
    static constexpr int32_t kKind = 56;
    // How many Indexed spaces may stand in a row as one another's bases before the base proper.
    // A real file has none; a damaged one may name the space itself or a circle of spaces.
    static constexpr int32_t kMaxBaseDepth = 32;

    explicit GOIndexedSpace(const GAObject& array) : GOUniformColorSpace(array) {}
    ~GOIndexedSpace() override;

    const GOObjectKindSet& GetKindSet() const override;
    // The copy reads base and palette again.
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    // Visits the space, then its base once per walk; a replaced base makes a replacement of
    // this space.
    void Process(GOVisitor& visitor) override;
    // The index into [0, hival].
    void ClampValue(GOColorValue& value) const override;
    // An index as it is; a one-component N value as its component truncated toward zero; null
    // (the value gone) otherwise.
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override;
    // Index 0.
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override;
    // Equivalent arrays; an object-layer failure answers false.
    bool IsEquivalent(const GOColorSpaceResource& other) const override;
    // The same hival, equivalent lookups and equal bases. Failures pass.
    bool IsEqual(const GOColorSpaceResource& other) const override;
    ColorSpaceType GetType() const override { return kIndexed; }
    void GetFamilyName(GBuffer& name) const override;
    // The factory's space for element 1, kept once found. A base that is this space or leads
    // back to it through more than kMaxBaseDepth Indexed spaces raises GOSimpleException 1112023.
    GOColorSpaceResource* GetBaseSpace() override;
    // The base's process space.
    GOColorSpaceResource* GetProcessSpace() override;
    // The palette colour of an index value in the base space; null for other values.
    std::unique_ptr<GOColorSpec> CreateTintValue(const GOColorValue& value) override;
    // The palette colour resolved through the base's alternates; null for other values.
    std::unique_ptr<GOColorSpec> CreateTintValueChecked(const GOColorValue& value) override;
    int32_t GetComponentCount() override { return 1; }
    // The one pair (0, hival).
    int32_t GetComponentRanges(GTable<double>& ranges) override;

    // Element 2; GOSimpleException 1112019 when it is missing or no number.
    int32_t GetHival() const;
    // Element 3 as it is (a string or a stream).
    GAObject GetLookup() const;
    // The base colour of the index limited to the palette, borrowed. The palette is read on the
    // first call: a lookup that is neither string nor stream, holds fewer than (hival + 1) x N
    // bytes or leaves the palette empty raises GOSimpleException 1112026, and the next call
    // tries again.
    const GOColorNValue& LookupColor(int32_t index);
    // Element 1 becomes the space's object, made usable in this array's document in the array's
    // storage form, and the space the cached base. The palette stays as it is.
    void SetBaseSpace(GOColorSpaceResource* space);
    // Runs the palette through the filter, whose upstream becomes a palette source over this
    // space (the filter keeps it), and answers the factory's new Indexed space over the filter's
    // output space, its entries the filtered colours as 8-bit samples; borrowed. Null when the
    // filter leaves the samples alone and its space is the base or equivalent to it, and when
    // there is no entry.
    GOColorSpaceResource* FilterPalette(GOImageChainingFilter& filter);

private:
    GOIndexedSpace(const GOIndexedSpace& source, GOCloneStrategy& strategy)
        : GOUniformColorSpace(source, strategy) {}

    GOColorSpaceResource* LookUpBase() const;
    void ReadPalette();

    mutable GSharedObject<GOColorSpaceResource> mBase;
    std::vector<GOColorNValue> mPalette;
    bool mPaletteRead = false;
};
