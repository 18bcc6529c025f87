#pragma once

#include "core/memory/GAllocator.h"
#include "core/memory/GSharedObject.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOColorSpaceResource.h"

#include <cstdint>
#include <memory>

class GOCloneStrategy;

// A colour as the model carries it: a colour space and a value in that space. The colour spec owns
// its value and holds one reference on its space; copies share the space and never the value.
// A value is only ever stored after the space's AdoptValue accepted it, so a colour spec with a
// value always has a space, and the value is of a kind the space takes. Either part may be missing.
// Colour specs are made and dropped in great numbers (one per resolved colour), so they come from
// the allocator's pools.
class GOColorSpec : public GFastAllocatable {
public:
    // Neither space nor value.
    GOColorSpec() = default;
    // The space without a value.
    explicit GOColorSpec(GOColorSpaceResource* space);
    // The space and what its AdoptValue makes of the value; without a space the value is gone.
    GOColorSpec(GOColorSpaceResource* space, std::unique_ptr<GOColorValue> value);
    // The same space and a clone of the value.
    GOColorSpec(const GOColorSpec& other);
    ~GOColorSpec();

    // Assigning a colour spec to itself changes nothing.
    GOColorSpec& operator=(const GOColorSpec& other);

    // Makes this colour spec the other carried through the strategy: the space the strategy's
    // CloneResource answers for the other's, and a clone of the other's value adopted by it.
    void CloneInto(const GOColorSpec& other, GOCloneStrategy& strategy);

    // Takes the space and the value; the value is adopted by the new space. Passing the value
    // this colour spec already holds keeps it (adopted by the new space as SetColorSpace does).
    void Assign(GOColorSpaceResource* space, std::unique_ptr<GOColorValue> value);
    // Takes the space and a device value of the components (a tint for one, an RGB value for
    // three, a CMYK value for four): the same colour spec as Assign of the space and such a
    // value. Where this colour spec holds that space and a value of that kind already, the
    // components are written into that value, which the space adopts again, and no value is
    // made: colours converted within their space are set so one by one. Any other count changes
    // nothing.
    void AssignDeviceComponents(GOColorSpaceResource* space, const double* components,
                                int32_t count);
    // Takes the space; a value held is adopted by it, so one the space cannot use is gone.
    void SetColorSpace(GOColorSpaceResource* space);
    // Takes the value, adopted by the current space; without a space it is dropped. Passing
    // the value this colour spec already holds keeps it.
    void SetValue(std::unique_ptr<GOColorValue> value);

    // Borrowed.
    GOColorValue* GetValue() const { return mValue.get(); }
    GOColorSpaceResource* GetColorSpace() const { return mSpace.Get(); }
    bool HasColorSpace() const { return !mSpace.IsNull(); }

    // The same space (or equal spaces) and equal values; a part present on one side only never
    // matches, two missing parts do.
    bool operator==(const GOColorSpec& other) const;
    // As operator==, with spaces of the same family and definition in place of equal ones.
    bool IsEquivalent(const GOColorSpec& other) const;

    // The colour in the space one step closer to the page: the base or alternate colour, or
    // the same colour for spaces that have none. Null when there is no such colour (no space,
    // coloured tiling and plain pattern spaces).
    std::unique_ptr<GOColorSpec> ToAlternateSpace() const;
    // The colour expressed without special spaces, through every alternate and palette; null
    // without a value, without a space, in a pattern space other than an uncoloured tiling, or
    // when nested spaces lead on deeper than any real file nests them (back to themselves).
    std::unique_ptr<GOColorSpec> ResolveThroughAlternates() const;
    // A copy of the colour and its space's colour of no colorant: Indexed and uncoloured tiling
    // colours resolved first; false without a space or value, for shading and coloured tiling
    // patterns, and for spaces without such a colour.
    static bool PairWithDefault(const GOColorSpec& color, GOColorSpec& copy, GOColorSpec& fallback);
    // The colour spec in the space a process colour is given in: patterns give their underlying or
    // shading space (coloured and plain patterns themselves, without a value), Indexed spaces
    // the palette colour. Null only when the palette gives none.
    std::unique_ptr<GOColorSpec> ToProcessSpace() const;
    // The colour of a spec with a value in a space of process colorants only, in DeviceCMYK;
    // out stays empty for other spaces.
    static void ToDeviceCMYK(std::unique_ptr<GOColorSpec>& out, const GOColorSpec& spec);
    // Whether the colour looks neutral: in its process space, a gray space whatever the value,
    // or an RGB or CMYK value whose red, green and blue (cyan, magenta and yellow; black does
    // not count) are pairwise equal within the tolerance, given in percent of full scale. Any
    // other space, and an RGB or CMYK colour without a value, is not gray.
    bool IsNearlyGray(double tolerancePercent) const;

private:
    // What the space makes of the value; nothing without a space.
    static std::unique_ptr<GOColorValue> Adopted(const GOColorSpaceResource* space,
                                                 std::unique_ptr<GOColorValue> value);
    bool SpacesMatch(const GOColorSpec& other, bool equivalence) const;
    bool ValuesMatch(const GOColorSpec& other) const;

    std::unique_ptr<GOColorValue> mValue;
    GSharedObject<GOColorSpaceResource> mSpace;
};
