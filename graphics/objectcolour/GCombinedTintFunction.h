#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"
#include "core/memory/GSharedObject.h"
#include "graphics/objectcolour/GOColorantRef.h"

#include <cstdint>

class GADoc;
class GOColorSpaceResource;
class GOColorSpec;
class GOFunction;

// The tint transform of a new Separation or DeviceN space made of colorants picked from other
// special spaces: one input per picked colorant (in list order), one output per component of
// the destination space. Each source space's own tint transform runs on the inputs that belong
// to it; when several source spaces are inked at once, or one whose alternate is not the
// destination, their colours are multiplied in relative XYZ, as overprinting inks filter light,
// and the mixture is converted into the destination.
//
// Source spaces are told apart by identity: two picks of one space object share its tint
// transform, two equal spaces that are separate objects do not. Immutable once built; the
// tint transforms and alternates are held, the source spaces themselves are not.
class GCombinedTintFunction : public GFunction {
public:
    // Every entry must name a colorant of a Separation or DeviceN space within the inputs of its
    // tint transform, and the destination must be a space of components; otherwise
    // GOSimpleException 1112023. Failures of the spaces (alternates, tint transforms, ranges)
    // pass.
    GCombinedTintFunction(const GOColorantList& colorants, GOColorSpaceResource& destination);
    ~GCombinedTintFunction() override;

    // Tints in [0, 1]; a missing input counts as no ink. The colour of no ink at all is the
    // destination's colour of no colorant (Lab 100 0 0); a mixture the engine cannot bring into
    // the destination gives the destination's default colour. Failures of the tint transforms
    // and of colour-managed conversions without a profile pass.
    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
    int32_t GetInputCount() const override { return mInputMap.GetCount(); }
    int32_t GetOutputCount() const override { return mRange.GetCount() / 2; }
    int32_t GetDomainSize() const override { return mDomain.GetCount(); }
    int32_t GetRangeSize() const override { return mRange.GetCount(); }
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return mRange; }

    // The output when no input is inked.
    const GTable<double>& GetNoInkOutput() const { return mNoInkOutput; }
    // The number of distinct source spaces.
    int32_t GetGroupCount() const { return mTintTransforms.GetCount(); }

private:
    struct InputSlot {
        int32_t mGroup;
        int32_t mComponent;
    };

    void BuildNoInkOutput();
    void MixIntoDestination(const GOColorSpec* const* inked, int32_t count, GTable<double>& output);

    GSharedObject<GOColorSpaceResource> mDestination;
    GTable<GSharedObject<GOFunction>> mTintTransforms;
    GTable<GSharedObject<GOColorSpaceResource>> mAlternates;
    GTable<bool> mSameAsDestination;
    GTable<InputSlot> mInputMap;
    GTable<double> mNoInkOutput;
    GTable<double> mDomain;
    GTable<double> mRange;
};

// Samples per input when a function of that many inputs is written as a sampled function: 1
// input 256, 2 inputs 64, 3 16, 4 8, 5 5, 6 4, any other count 2.
uint32_t SampleCountForInputs(int32_t inputs);

// The combined tint function of the colorants into the destination, sampled on the grid of
// SampleCountForInputs and made a sampled function object in the document (out, a reference
// held). An empty list, and a source space whose alternate cannot be had (missing, or leading
// back to itself: GOSimpleException 1112024 of the space), give an empty handle. A list whose grid
// would exceed kMaxCombinedTintSamples points raises GOSimpleException 1112023 before anything is
// sampled.
void BuildCombinedTintFunction(GSharedObject<GOFunction>& out, const GADoc& doc,
                               const GOColorantList& colorants, GOColorSpaceResource& destination);

// The most grid points BuildCombinedTintFunction samples: 2 samples for each of 16 colorants.
// Every point runs colour conversions, and a DeviceN space of a file can name any number of
// colorants.
constexpr int64_t kMaxCombinedTintSamples = int64_t{1} << 16;
