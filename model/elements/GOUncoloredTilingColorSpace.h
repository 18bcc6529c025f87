#pragma once

#include "core/memory/GSharedObject.h"
#include "model/resources/GOPatternResource.h"

class GOTilingBaseSpace;

// An uncoloured tiling pattern painted in a colour of an underlying space, over an array of
// this system's own, [/UncoloredPattern pattern patternSpace]: element 1 the tiling pattern (the
// null object while none is set), element 2 the pattern space [/Pattern base]. Values belong to
// the underlying space. Pattern and pattern space are read through the factory on first use.
class GOUncoloredTilingColorSpace : public GOPatternResource {
public:
    static constexpr int32_t kKind = 74;

    // Over an existing array.
    explicit GOUncoloredTilingColorSpace(const GAObject& array) : GOPatternResource(array) {}
    // Over a new array in the document of the pattern space's object, without a pattern; making
    // it leaves the document's modified flag as it was.
    explicit GOUncoloredTilingColorSpace(GOColorSpaceResource& patternSpace);
    ~GOUncoloredTilingColorSpace() override;

    const GOObjectKindSet& GetKindSet() const override;
    // The copy reads pattern and pattern space again.
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    // Visits the space, then pattern and pattern space once per walk; a replaced one makes a
    // replacement of this space.
    void Process(GOVisitor& visitor) override;
    void ClampValue(GOColorValue& value) const override;
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override;
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override;
    // This space; otherwise both uncoloured tilings with a pattern, the patterns and the
    // underlying spaces equivalent.
    bool IsEquivalent(const GOColorSpaceResource& other) const override;
    ColorSpaceType GetType() const override { return kUncoloredTilingPattern; }
    void GetFamilyName(GBuffer& name) const override;
    // The underlying space of the pattern space.
    GOColorSpaceResource* GetBaseSpace() override;
    GOColorSpaceResource* GetProcessSpace() override;
    // The pattern's; without a pattern an empty box, the identity, and setting does nothing.
    void GetBBox(GRectBase<double>& box) override;
    void GetMatrix(GMatrix& matrix) override;
    void SetMatrix(const GMatrix& matrix) override;

    // The space of element 1, or null while it is the null object. Borrowed. An uncoloured
    // tiling space there raises GOSimpleException 1112023.
    GOColorSpaceResource* GetPattern() const;
    // The space of element 2; one that is no tiling base space, or whose underlying spaces lead
    // back to this one, raises GOSimpleException 1112023.
    // Borrowed.
    GOTilingBaseSpace* GetPatternSpace() const;
    // Element 1 becomes the pattern's object; null or an uncoloured tiling space raises
    // GOSimpleException 1112023.
    void SetPattern(GOColorSpaceResource* pattern);
    // Element 2 becomes the space's object, made usable in this space's document; read again at
    // the next use.
    void SetPatternSpace(GOColorSpaceResource* patternSpace);

private:
    GOUncoloredTilingColorSpace(const GOUncoloredTilingColorSpace& source,
                                GOCloneStrategy& strategy)
        : GOPatternResource(source, strategy) {}

    GOPatternResource* PatternOrNull() const;
    // The factory's space for element 2, without keeping it.
    GOTilingBaseSpace* LookUpPatternSpace() const;

    mutable GSharedObject<GOColorSpaceResource> mPattern;
    mutable GSharedObject<GOColorSpaceResource> mPatternSpace;
};
