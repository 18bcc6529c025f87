#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/resources/GOFunction.h"

class GBuffer;
template <class K, class V>
class GDict;

// The common part of the Separation and DeviceN spaces, arrays [/Family colorants alternate
// tintTransform ...]: the colours are amounts of named colorants, and the tint transform maps
// them to a colour of the alternate space. Alternate and tint transform are read once and kept
// until they are set again.
class GOSpecialColorSpace : public GOUniformColorSpace {
public:
    static constexpr int32_t kKind = 67;
    // How many special spaces may stand in a row as one another's alternates. Real files have
    // one; a damaged file may name the space itself or a circle of spaces.
    static constexpr int32_t kMaxAlternateDepth = 32;

    ~GOSpecialColorSpace() override;

    const GOObjectKindSet& GetKindSet() const override;
    // Element 0; a missing name empties the result and raises GOSimpleException 1112000.
    void GetFamilyName(GBuffer& name) const override;
    // The alternate space.
    GOColorSpaceResource* GetProcessSpace() override;

    // The colorant names in component order; an unreadable list raises GOSimpleException 1112011.
    virtual void GetColorantNames(GTable<GBuffer>& names) const = 0;
    // Replaces the colorant names; failures raise GOSimpleException 1112012.
    virtual void SetColorantNames(const GTable<GBuffer>& names) = 0;
    // Renames every colorant found in the map (old name to new name) wherever the space names
    // it; true when anything changed.
    virtual bool RenameColorants(const GDict<GBuffer, GBuffer>& map) = 0;
    // The Separation space that stands for the colorant, or null. Borrowed.
    virtual GOColorSpaceResource* GetColorantSpace(const GBuffer& name) = 0;

    // The factory's space for element 2, kept once found. Any failure, and an alternate that is
    // this space or leads back to it through more than kMaxAlternateDepth special spaces, raises
    // GOSimpleException 1112024.
    GSharedObject<GOColorSpaceResource> GetAlternateSpace() const;
    // Element 2 becomes the space's PDF object, made usable in this array's document in the
    // array's storage form; the next read builds the space from the array again. Failures raise
    // GOSimpleException 1112025.
    void SetAlternateSpace(GOColorSpaceResource* space);
    // The factory's function for element 3, kept once found; none or an unreadable one raises
    // GOSimpleException 1112013.
    GSharedObject<GOFunction> GetTintTransform() const;
    // Element 3 becomes the function's PDF object, as SetAlternateSpace does; failures raise
    // GOSimpleException 1112014.
    void SetTintTransform(GOFunction* function);

protected:
    explicit GOSpecialColorSpace(const GAObject& array) : GOUniformColorSpace(array) {}
    // The copy of a clone; its caches start empty.
    GOSpecialColorSpace(const GOSpecialColorSpace& source, GOCloneStrategy& strategy)
        : GOUniformColorSpace(source, strategy) {}

    // The colour of the value's components through the tint transform, in the alternate space
    // and resolved through that space's own alternates.
    std::unique_ptr<GOColorSpec> ResolveThroughTintTransform(const GOColorValue& value);

private:
    // The factory's space for element 2, without keeping it.
    GOColorSpaceResource* LookUpAlternate() const;

    mutable GSharedObject<GOColorSpaceResource> mAlternate;
    mutable GSharedObject<GOFunction> mTintTransform;
    // Scratch tables of colour resolving, kept so that resolving many colours allocates no
    // tables: a space is used from one thread at a time.
    GTable<double> mTintInputs;
    GTable<double> mTintOutputs;
};
