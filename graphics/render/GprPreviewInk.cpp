/*
 * Resolves one colorant of a Separation or DeviceN space to the space and component that paint it,
 * ranks two such occurrences against each other, and builds a one-component space for it on
 * demand. The constructor settles mSpace and mIndex, and the later steps work from that pair; the
 * source space only serves as the last tie-break. GetSeparationSpace picks one of three routes
 * from the zero-tint flag and the type of mSpace, then keeps its result in mSeparation for later
 * calls.
 */
#include "graphics/render/GprPreviewInk.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "graphics/functions/GSampledFunction.h"
#include "graphics/objectcolour/GCombinedTintFunction.h"
#include "graphics/render/GprSingleInputForDeviceNFunction.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionType0.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAScratchDoc.h"

namespace {

using GprPreviewInkSpace = GOColorSpaceResource;

GOSpecialColorSpace& SpecialSpaceOfInk(GprPreviewInkSpace* space) {
    // The cast of a null pointer gives null, so a missing space ends in the same exception as one
    // of the wrong class.
    auto* special = dynamic_cast<GOSpecialColorSpace*>(space);
    if (!special)
        throw GOSimpleException(1112023);
    return *special;
}

bool InkSpaceIsDeviceN(const GprPreviewInkSpace* space) {
    return space && space->GetType() == GprPreviewInkSpace::kDeviceN;
}

bool InkSpaceIsCIEBased(const GprPreviewInkSpace* space) {
    return space && (space->GetType() & 0x400) != 0;
}

bool InkTintHasOneInput(GprPreviewInkSpace* space) {
    GSharedObject<GOFunction> tint = SpecialSpaceOfInk(space).GetTintTransform();
    // A space without a tint transform counts as not having one input, which favours it in the
    // ranking.
    return !tint.IsNull() && tint->GetInputCount() == 1;
}

// +1 when the rule prefers a, -1 when it prefers b, 0 when it does not tell them apart.
int32_t PreferWhenOnlyBHas(bool aHas, bool bHas) {
    // Equal answers give 0 even when both have the property, so the next rule decides.
    if (aHas == bHas)
        return 0;
    return bHas ? 1 : -1;
}

} // namespace

GprPreviewInk::GprPreviewInk(GOColorSpaceResource& space, int32_t index)
    : mSourceSpace(&space), mSourceIndex(index), mIndex(0), mZeroTintMismatch(0) {
    if (space.GetType() == GprPreviewInkSpace::kSeparation) {
        space.GetSeparationName(mName);
        mSpace = &space;
        mIndex = 0;
    } else {
        GOSpecialColorSpace& special = SpecialSpaceOfInk(&space);
        GTable<GBuffer> names;
        special.GetColorantNames(names);
        // Checked before names is indexed; a Separation takes the other branch, where the index is
        // not checked.
        if (index < 0 || index >= names.GetCount())
            throw GOSimpleException(1112011);
        mName = names[index];
        // A colorant with a space of its own is component 0 there. For index 2, mIndex becomes 0
        // with such a space and stays 2 without one, while mSourceIndex is 2 either way.
        if (GprPreviewInkSpace* colorant = special.GetColorantSpace(mName)) {
            mSpace = colorant;
            mIndex = 0;
        } else {
            mSpace = &space;
            mIndex = index;
        }
    }
    // Asked of the space chosen above, not of the source, so it must follow both branches.
    mZeroTintMismatch = mSpace->IsZeroTintVisible() ? 1 : 0;
}

GprPreviewInk::GprPreviewInk(const GprPreviewInk& other) = default;

GprPreviewInk& GprPreviewInk::operator=(const GprPreviewInk& other) = default;

GprPreviewInk::~GprPreviewInk() = default;

GString GprPreviewInk::GetNameText() const {
    GString text;
    DecodeUTF8OrPlatform(mName, text);
    return text;
}

bool GprPreviewInk::IsPreferredTo(const GprPreviewInk& other) const {
    if (mSpace == other.mSpace && mIndex == other.mIndex)
        return false;
    GprPreviewInkSpace* a = mSpace.Get();
    GprPreviewInkSpace* b = other.mSpace.Get();
    int32_t verdict = PreferWhenOnlyBHas(a->FindNoneColorant(), b->FindNoneColorant());
    // Each later rule runs only while the verdict is still 0, so an earlier rule is never
    // outvoted.
    if (verdict == 0)
        verdict = PreferWhenOnlyBHas(GetZeroTintMismatch(), other.GetZeroTintMismatch());
    if (verdict == 0)
        verdict = PreferWhenOnlyBHas(InkSpaceIsDeviceN(a), InkSpaceIsDeviceN(b));
    // Negated because this property is wanted: when only a is CIE-based the helper gives -1, which
    // becomes +1 for a.
    if (verdict == 0)
        verdict = -PreferWhenOnlyBHas(InkSpaceIsCIEBased(a), InkSpaceIsCIEBased(b));
    if (verdict == 0)
        verdict = PreferWhenOnlyBHas(InkTintHasOneInput(a), InkTintHasOneInput(b));
    if (verdict == 0)
        verdict = PreferWhenOnlyBHas(InkSpaceIsDeviceN(mSourceSpace.Get()),
                                     InkSpaceIsDeviceN(other.mSourceSpace.Get()));
    // A tie through all the rules also answers false, so false does not mean that other is
    // preferred.
    return verdict > 0;
}

GSharedObject<GOColorSpaceResource> GprPreviewInk::GetSeparationSpace() {
    if (!mSeparation.IsNull())
        return mSeparation;
    GOSpecialColorSpace& special = SpecialSpaceOfInk(mSpace.Get());
    const GADoc scratch = GetSharedScratchDoc();
    GSharedObject<GOColorSpaceResource> alternate = special.GetAlternateSpace();
    if (alternate.IsNull())
        throw GOSimpleException(1112024);
    GSharedObject<GOColorSpaceResource> result;
    // Tested before the type, so even a Separation is rebuilt from a ramp when its zero tint is
    // visible.
    if (GetZeroTintMismatch()) {
        GSharedObject<GOFunction> ramp;
        GOColorSpaceResource::CreateColorantRamp(ramp, special, mIndex, scratch);
        if (ramp.IsNull())
            throw GOSimpleException(1112013);
        result = GOObjectFactory::CreateSeparationSpaceWithTint(scratch, mName, *ramp.Get(),
                                                                *alternate.Get());
    } else if (special.GetType() == GprPreviewInkSpace::kSeparation) {
        result = mSpace;
    } else {
        GSharedObject<GOFunction> tint = special.GetTintTransform();
        if (tint.IsNull())
            throw GOSimpleException(1112013);
        // The order of the chain matters: the single tint is first placed at component mIndex,
        // then passed to the tint transform. The chain holds plain pointers, so single and tint
        // must live until the sampled function has been created.
        GprSingleInputForDeviceNFunction single(special.GetComponentCount(), mIndex);
        GTable<GFunction*> chain;
        chain.Append(&single);
        chain.Append(tint.Get());
        GTable<int32_t> sizes;
        sizes.Append(int32_t(SampleCountForInputs(1)));
        GSampledFunction sampled(chain, sizes);
        GOFunction* function = GOObjectFactory::Instance()->CreateSampledFunction(scratch, sampled);
        result = GOObjectFactory::CreateSeparationSpaceWithTint(scratch, mName, *function,
                                                                *alternate.Get());
    }
    // Reached only on success; after an exception mSeparation is still null and the next call
    // builds again.
    mSeparation = result;
    return result;
}
