/*
 * Merges the tint transforms of several special colour spaces into one function and samples that
 * function into a document object. The constructor sorts the colorants into groups, one per source
 * space object, and keeps tables of tint transforms, alternates and same-as-destination flags that
 * share the group number. Evaluation spreads the inputs over the groups, runs the transform of
 * each inked group, and either passes a lone result on or mixes the results in XYZ.
 * BuildCombinedTintFunction checks the grid size first, then builds and samples.
 */
#include "graphics/objectcolour/GCombinedTintFunction.h"

#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/functions/GSampledFunction.h"
#include "graphics/objectcolour/GOColorKinds.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "graphics/objectcolour/GORelativeXYZ.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionType0.h"
#include "model/resources/GOLabSpace.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAArray.h"

#include <memory>
#include <vector>

namespace combinedtintfunction {

constexpr int32_t kWrongColorSpaceArgument = 1112023;
constexpr int32_t kNoAlternateSpace = 1112024;

// A null pointer fails the cast too, so it raises the same error as a space of another kind.
GOUniformColorSpace& UniformOrThrow(GOColorSpaceResource* space) {
    auto* uniform = dynamic_cast<GOUniformColorSpace*>(space);
    if (uniform == nullptr)
        throw GOSimpleException(kWrongColorSpaceArgument);
    return *uniform;
}

// The colour kind of an ICCBased space's profile; an unreadable profile, or one of no known
// kind, answers for the space's Alternate.
int32_t ICCDestinationKind(GOColorSpaceResource& space) {
    int32_t kind = kGOColorKindNone;
    GOICC2GCICCSpaceMap::ProfileHandle profile;
    // A GException from reading the profile ends here and leaves the kind unknown. The look-up of
    // the Alternate stands outside the try, so whatever it raises reaches the caller.
    try {
        GAArray array;
        space.GetPDFArray(array);
        GetProfileForSpace(profile, array);
        if (!profile.IsNull())
            kind = profile->GetColorKind();
    } catch (const GException&) {
        kind = kGOColorKindNone;
    }
    if (kind == kGOColorKindNone)
        kind = GetColorKindOfSpace(space.GetICCAlternate());
    return kind;
}

} // namespace combinedtintfunction

GCombinedTintFunction::GCombinedTintFunction(const GOColorantList& colorants,
                                             GOColorSpaceResource& destination)
    : mDestination(&destination) {
    using combinedtintfunction::kWrongColorSpaceArgument;
    // The group of each distinct source space object, in the order of first use.
    std::vector<GOColorSpaceResource*> groupSpaces;
    // Picks A/0, B/1, A/2 from spaces A and B make A group 0 and B group 1, with the slots {0,0},
    // {1,1}, {0,2} and three inputs in list order.
    for (int32_t i = 0; i < colorants.GetCount(); ++i) {
        const GOColorantRef& ref = colorants[i];
        auto* special = dynamic_cast<GOSpecialColorSpace*>(ref.mSpace.Get());
        // Negative indexes, which a remap table uses for dropped or converted channels, name no
        // single input and are refused. The upper bound has to wait until the group's transform is
        // known.
        if (special == nullptr || ref.mIndex < 0)
            throw GOSimpleException(kWrongColorSpaceArgument);
        int32_t group = 0;
        while (group < static_cast<int32_t>(groupSpaces.size()) && groupSpaces[group] != special)
            ++group;
        if (group == static_cast<int32_t>(groupSpaces.size())) {
            const GSharedObject<GOFunction> tint = special->GetTintTransform();
            const GSharedObject<GOColorSpaceResource> alternate = special->GetAlternateSpace();
            if (tint.IsNull() || alternate.IsNull())
                throw GOSimpleException(kWrongColorSpaceArgument);
            // The space list and the three group tables grow together, and only after both handles
            // proved non-null, so one group number is valid in each of them.
            groupSpaces.push_back(special);
            mTintTransforms.Append(tint);
            mAlternates.Append(alternate);
            mSameAsDestination.Append(alternate.Get() == &destination ||
                                      alternate->IsEquivalent(destination));
        }
        // The component is an index into the inputs of the group's tint transform.
        if (ref.mIndex >= mTintTransforms[group]->GetInputCount())
            throw GOSimpleException(kWrongColorSpaceArgument);
        mInputMap.Append(InputSlot{group, ref.mIndex});
        mDomain.Append(0.0);
        mDomain.Append(1.0);
    }
    // Has to come before BuildNoInkOutput, which reads the (minimum, maximum) pairs from mRange. A
    // destination that is no space of components is thus reported only after the colorants have
    // passed.
    combinedtintfunction::UniformOrThrow(&destination).GetComponentRanges(mRange);
    BuildNoInkOutput();
}

GCombinedTintFunction::~GCombinedTintFunction() = default;

void GCombinedTintFunction::BuildNoInkOutput() {
    // No ink is the top of the range where components add light and the bottom where they add ink:
    // three additive components over [0 1] give 1 1 1, four subtractive ones 0 0 0 0.
    const bool additive = mDestination->IsAdditive();
    for (int32_t i = 0; i + 1 < mRange.GetCount(); i += 2)
        mNoInkOutput.Append(additive ? mRange[i + 1] : mRange[i]);
    bool lab = mDestination->GetKindSet().Intersects(GOObjectKindSet(GOLabSpace::kKind));
    if (!lab && mDestination->GetType() == GOColorSpaceResource::kICCBased)
        lab = combinedtintfunction::ICCDestinationKind(*mDestination) == kGOColorKindLab;
    // Neither end of the a and b ranges is neutral, so the values taken from the range are
    // replaced by Lab white.
    if (lab && mNoInkOutput.GetCount() >= 3) {
        mNoInkOutput[0] = 100.0;
        mNoInkOutput[1] = 0.0;
        mNoInkOutput[2] = 0.0;
    }
}

void GCombinedTintFunction::Evaluate(const GTable<double>& input, GTable<double>& output) {
    const int32_t groups = mTintTransforms.GetCount();
    std::vector<GTable<double>> groupInputs(static_cast<size_t>(groups));
    for (int32_t g = 0; g < groups; ++g)
        groupInputs[g].Resize(mTintTransforms[g]->GetInputCount());
    // Stops at the shorter of the two lists, so surplus inputs are ignored.
    for (int32_t i = 0; i < mInputMap.GetCount() && i < input.GetCount(); ++i)
        groupInputs[mInputMap[i].mGroup][mInputMap[i].mComponent] = input[i];

    std::vector<std::unique_ptr<GOColorSpec>> inked;
    std::vector<bool> inkedSame;
    GTable<double> tintOutput;
    for (int32_t g = 0; g < groups; ++g) {
        const GTable<double>& values = groupInputs[g];
        bool anyInk = false;
        // A NaN is no zero: it counts as ink, as the tint transform would see it.
        for (int32_t k = 0; k < values.GetCount() && !anyInk; ++k)
            anyInk = !(values[k] == 0.0);
        // Leaving out groups without ink keeps them from filtering the mixture, and lets a single
        // inked group take the direct path below even when the function has several groups.
        if (!anyInk)
            continue;
        tintOutput.RemoveAll();
        mTintTransforms[g]->Evaluate(values, tintOutput);
        inked.push_back(std::make_unique<GOColorSpec>(mAlternates[g].Get(),
                                                      std::make_unique<GOColorNValue>(tintOutput)));
        // Only inked groups get an entry, so from here on positions in inked and inkedSame are no
        // longer group numbers.
        inkedSame.push_back(mSameAsDestination[g]);
    }

    output.RemoveAll();
    if (inked.empty()) {
        output = mNoInkOutput;
        return;
    }
    const int32_t components = GetOutputCount();
    // A lone colour already in the destination's components is copied as it is, which spares it
    // the change of values a trip through XYZ could bring. Two inked groups must be mixed even if
    // both alternates match the destination.
    if (inked.size() == 1 && inkedSame[0] && inked[0]->GetValue() != nullptr &&
        inked[0]->GetValue()->GetComponentCount() == components) {
        inked[0]->GetValue()->GetComponents(output);
    } else {
        std::vector<const GOColorSpec*> colors;
        for (const std::unique_ptr<GOColorSpec>& color : inked)
            colors.push_back(color.get());
        MixIntoDestination(colors.data(), static_cast<int32_t>(colors.size()), output);
    }
    while (!inked.empty())
        inked.pop_back();
}

void GCombinedTintFunction::MixIntoDestination(const GOColorSpec* const* inked, int32_t count,
                                               GTable<double>& output) {
    // The mixture starts at white: a first colour the engine cannot reach XYZ from leaves it
    // there, and every colour that converts filters it.
    GTable<double> mixture{1.0, 1.0, 1.0};
    GOColorNValue xyz(3);
    for (int32_t i = 0; i < count; ++i) {
        // A colour that fails to convert is skipped and acts as a factor of 1.
        if (!ConvertTintToXYZ(*inked[i], xyz))
            continue;
        // Relative XYZ of 0.5 0.5 0.5 and 0.4 0.6 0.8 multiply to 0.2 0.3 0.4; the order of the
        // colours does not matter.
        const GTable<double>& values = xyz.GetComponentTable();
        for (int32_t c = 0; c < 3 && c < values.GetCount(); ++c)
            mixture[c] *= values[c];
    }
    GAutoPtr<GOColorNValue> converted;
    ConvertXYZToSpace(converted, GOColorNValue(mixture), *mDestination);
    const int32_t components = GetOutputCount();
    // The component count must match the range, because callers rely on GetOutputCount values in
    // the output.
    if (converted.Get() != nullptr && converted->GetComponentCount() == components) {
        converted->GetComponents(output);
        return;
    }
    const std::unique_ptr<GOColorValue> fallback = mDestination->CreateDefaultValue();
    if (fallback != nullptr && fallback->GetComponentCount() == components)
        fallback->GetComponents(output);
    else
        output = mNoInkOutput;
}

// Samples fall as inputs rise to hold the grid down: 64 squared, 16 cubed, 8 to the 4th and 4 to
// the 6th are each 4096 points, 5 to the 5th is 3125.
uint32_t SampleCountForInputs(int32_t inputs) {
    switch (inputs) {
    case 1:
        return 256;
    case 2:
        return 64;
    case 3:
        return 16;
    case 4:
        return 8;
    case 5:
        return 5;
    case 6:
        return 4;
    default:
        return 2;
    }
}

void BuildCombinedTintFunction(GSharedObject<GOFunction>& out, const GADoc& doc,
                               const GOColorantList& colorants, GOColorSpaceResource& destination) {
    out = nullptr;
    const int32_t n = colorants.GetCount();
    if (n == 0)
        return;
    const uint32_t samples = SampleCountForInputs(n);
    int64_t points = 1;
    for (int32_t i = 0; i < n; ++i) {
        points *= samples;
        // Checking after each factor stops the product long before it could overflow. Sixteen
        // inputs give 65536 points and pass; the seventeenth makes 131072 and raises.
        if (points > kMaxCombinedTintSamples)
            throw GOSimpleException(combinedtintfunction::kWrongColorSpaceArgument);
    }
    std::unique_ptr<GCombinedTintFunction> combined;
    try {
        combined = std::make_unique<GCombinedTintFunction>(colorants, destination);
    } catch (const GOSimpleException& e) {
        // A source space without a usable alternate (missing, or leading back to itself) has
        // no colour to sample.
        if (e.GetErrorId() == combinedtintfunction::kNoAlternateSpace)
            return;
        // Other errors, such as a colorant index outside its tint transform, go on to the caller
        // with out still empty.
        throw;
    }
    GTable<int32_t> sizes;
    for (int32_t i = 0; i < n; ++i)
        sizes.Append(static_cast<int32_t>(samples));
    // The sampled function is built from *combined, which stays alive until the document object is
    // made.
    GSampledFunction sampled(*combined, sizes);
    out = GOObjectFactory::Instance()->CreateSampledFunction(doc, sampled);
}
