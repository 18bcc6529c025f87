/*
 * Decides whether a colour space can take transfer functions and rewrites a colour's values
 * through them. CanApplyTransfers only asks, following base and alternate spaces down to one it
 * can judge; ApplyTransfersToColor does the work and returns quietly where a colour cannot take
 * part. It either computes new components and gives the colour a new value or, for spots that
 * follow their alternate space, leaves the value and exchanges the space for a copy with another
 * tint transform. Both routes share the same rules for picking a transfer from the list.
 */
#include "model/elements/GOTransferApplication.h"

#include "core/text/GBuffer.h"
#include "graphics/functions/GSampledFunction.h"
#include "model/GOCloneStrategyReplaceRes.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GCombinedTintWithTransfers.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionType0.h"
#include "model/resources/GORGBValue.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GACloneStrategy.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPinnedObject.h"

#include <memory>

namespace transferapplication {

// Samples of the new tint transform of a Separation.
const int32_t kTintSamples = 256;

// The transfer of component index with four transfers, else the only one.
GOFunction* Pick(const GOTransferList& transfers, int32_t index) {
    // A list of any length but 4 is treated as one shared transfer, so entry 0 serves whatever
    // index is asked for; an empty list gives null, which EvaluateTransfer takes as the identity.
    if (transfers.GetCount() == 4)
        return transfers[index].Get();
    return transfers.GetCount() > 0 ? transfers[0].Get() : nullptr;
}

// With four transfers the process colorants take theirs and every other one the fourth.
GOFunction* PickForColorant(const GOTransferList& transfers, const GBuffer& name) {
    if (transfers.GetCount() != 4)
        return Pick(transfers, 0);
    // Black needs no entry here: it falls through to the fourth transfer together with the spot
    // colorants.
    const char* const kProcess[] = {"Cyan", "Magenta", "Yellow"};
    for (int32_t i = 0; i < 3; ++i)
        if (name == GBuffer(kProcess[i]))
            return transfers[i].Get();
    return transfers[3].Get();
}

// Transfers work on additive values, so a subtractive one is turned round before and after. With
// T(x) = x * x and c = 0.25, T(0.75) is 0.5625 and the result 0.4375.
double Subtractive(GOFunction* transfer, double c) {
    return 1 - EvaluateTransfer(transfer, 1 - c);
}

// Each step to a base or alternate space adds one to depth, so a chain that leads back to itself
// ends with the answer 0 instead of recursing without end.
int32_t CanApplyAt(GOColorSpaceResource& space, int32_t spotBehaviour, int32_t depth) {
    if (depth > GOSpecialColorSpace::kMaxAlternateDepth)
        return 0;
    switch (space.GetType()) {
    case GOColorSpaceResource::kIndexed: {
        GOColorSpaceResource* base = space.GetBaseSpace();
        return base ? CanApplyAt(*base, spotBehaviour, depth + 1) : 0;
    }
    case GOColorSpaceResource::kSeparation:
        if (spotBehaviour == 1)
            return space.HasOnlyNoneOrAllColorants() ? 0 : 1;
        if (spotBehaviour == 2) {
            auto* special = dynamic_cast<GOSpecialColorSpace*>(&space);
            const GSharedObject<GOColorSpaceResource> alternate =
                special ? special->GetAlternateSpace() : GSharedObject<GOColorSpaceResource>();
            return alternate.IsNull() ? 0 : CanApplyAt(*alternate, 2, depth + 1);
        }
        return space.HasOnlyProcessColorants() ? 1 : 2;
    case GOColorSpaceResource::kDeviceN:
        return space.HasOnlyProcessColorants() ? 1 : 0;
    case GOColorSpaceResource::kICCBased: {
        // The profile itself is not looked at: the space qualifies only through an alternate that
        // is one of the three device spaces, and without an alternate the answer is 0.
        const GOColorSpaceResource* alternate = space.GetICCAlternate();
        if (!alternate)
            return 0;
        const int32_t family = alternate->GetType();
        return family == GOColorSpaceResource::kDeviceRGB ||
                       family == GOColorSpaceResource::kDeviceCMYK ||
                       family == GOColorSpaceResource::kDeviceGray
                   ? 1
                   : 0;
    }
    case GOColorSpaceResource::kDeviceRGB:
    case GOColorSpaceResource::kDeviceCMYK:
    case GOColorSpaceResource::kDeviceGray:
        return 1;
    default:
        return 0;
    }
}

// The Separation's space again, with a tint transform that applies the transfers.
void ReplaceTintTransform(GOColorSpec& color, GOSpecialColorSpace& separation,
                          const GOTransferList& transfers, const GADoc& document) {
    const GSharedObject<GOFunction> old = separation.GetTintTransform();
    GCombinedTintWithTransfers combined(separation, transfers);
    GSampledFunction sampled(combined, kTintSamples);
    GOFunctionType0* made = GOObjectFactory::Instance()->CreateSampledFunction(document, sampled);
    GACopyMap replacements;
    // The map pairs the old function's object with the new one's, and the cloning strategy works
    // from it, so the original Separation keeps its own tint transform for other colours that use
    // it.
    replacements.Set(GAPinnedObject(old->GetPDFObject()), GAPinnedObject(made->GetPDFObject()));
    GOCloneStrategyReplaceRes strategy(&replacements, document);
    GOResource* copy = strategy.CloneResource(&separation);
    if (auto* space = dynamic_cast<GOColorSpaceResource*>(copy))
        color.SetColorSpace(space);
}

} // namespace transferapplication

double EvaluateTransfer(GOFunction* transfer, double x) {
    if (!transfer)
        return x;
    GTable<double> input;
    input.Append(x);
    GTable<double> output;
    transfer->Evaluate(input, output);
    // A function that gives no output leaves x as it came.
    return output.GetCount() > 0 ? output[0] : x;
}

bool HasNonIdentityTransfer(const GOTransferList& transfers) {
    for (int32_t i = 0; i < transfers.GetCount(); ++i)
        if (!transfers[i].IsNull() &&
            transfers[i]->GetPDFObject().GetType() != GAObjectImp::kName)
            return true;
    return false;
}

int32_t CanApplyTransfers(GOColorSpaceResource& space, int32_t spotBehaviour) {
    return transferapplication::CanApplyAt(space, spotBehaviour, 0);
}

void ApplyTransfersToComponents(GTable<double>& components, bool additive,
                                const GOTransferList& transfers) {
    using transferapplication::Pick;
    using transferapplication::Subtractive;
    switch (components.GetCount()) {
    case 1: {
        // Gray uses index 3, the black or gray slot of a list of four; a list of one still answers
        // with entry 0.
        GOFunction* transfer = Pick(transfers, 3);
        components[0] = additive ? EvaluateTransfer(transfer, components[0])
                                 : Subtractive(transfer, components[0]);
        break;
    }
    case 3:
        for (int32_t i = 0; i < 3; ++i)
            components[i] = EvaluateTransfer(Pick(transfers, i), components[i]);
        break;
    case 4:
        // Four components are taken as CMYK, so additive is not consulted here, just as three are
        // taken as additive above.
        for (int32_t i = 0; i < 4; ++i)
            components[i] = Subtractive(Pick(transfers, i), components[i]);
        break;
    default:
        break;
    }
}

void ApplyTransfersToColor(GOColorSpec& color, const GOTransferList& transfers,
                           int32_t spotBehaviour, const GADoc& document) {
    if (transfers.GetCount() == 0 || !color.GetColorSpace() || !color.GetValue())
        return;
    if (color.GetColorSpace()->GetType() == GOColorSpaceResource::kIndexed) {
        std::unique_ptr<GOColorSpec> base = color.ToAlternateSpace();
        if (!base || !base->GetColorSpace() || !base->GetValue())
            return;
        color = *base;
    }
    // Read only now, because the Indexed step above may have replaced the colour's space and
    // value.
    GOColorSpaceResource* space = color.GetColorSpace();
    GTable<double> components;
    color.GetValue()->GetComponents(components);
    const int32_t type = space->GetType();
    if (type == GOColorSpaceResource::kSeparation || type == GOColorSpaceResource::kDeviceN) {
        auto* special = dynamic_cast<GOSpecialColorSpace*>(space);
        if (!special)
            return;
        // This leaves before any component changes: the new tint transform already contains the
        // transfers, and changing the tint as well would apply them twice.
        if (type == GOColorSpaceResource::kSeparation && spotBehaviour == 2) {
            transferapplication::ReplaceTintTransform(color, *special, transfers, document);
            return;
        }
        GTable<GBuffer> names;
        special->GetColorantNames(names);
        // Components and names are matched by position, and the loop stops at the shorter list;
        // components without a name keep their value.
        for (int32_t i = 0; i < components.GetCount() && i < names.GetCount(); ++i)
            components[i] = transferapplication::Subtractive(
                transferapplication::PickForColorant(transfers, names[i]), components[i]);
        color.SetValue(std::make_unique<GOColorNValue>(components));
        return;
    }
    // Any remaining space, such as Lab or a pattern, is left as it is.
    if (type != GOColorSpaceResource::kDeviceGray && type != GOColorSpaceResource::kDeviceRGB &&
        type != GOColorSpaceResource::kDeviceCMYK && type != GOColorSpaceResource::kICCBased)
        return;
    ApplyTransfersToComponents(components, space->IsAdditive(), transfers);
    // The value class follows the component count, so an ICC colour gets a gray, RGB or CMYK
    // value; with another count the colour keeps its old value.
    switch (components.GetCount()) {
    case 1:
        color.SetValue(std::make_unique<GOTintValue>(components[0]));
        break;
    case 3:
        color.SetValue(std::make_unique<GORGBValue>(components[0], components[1], components[2]));
        break;
    case 4:
        color.SetValue(std::make_unique<GOCMYKValue>(components[0], components[1], components[2],
                                                     components[3]));
        break;
    default:
        break;
    }
}
