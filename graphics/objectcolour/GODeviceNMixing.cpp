#include "graphics/objectcolour/GODeviceNMixing.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GORelativeXYZ.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAObjectImp.h"

namespace {

using GODeviceNMixingSpace = GOColorSpaceResource;

// The Separation space the Colorants attribute gives for the colorant; null without one.
// Anything but a Separation space there is not a colorant's description.
GODeviceNMixingSpace* SeparationOfColorant(GOSpecialColorSpace& space, const GBuffer& name) {
    GODeviceNMixingSpace* colorant = space.GetColorantSpace(name);
    return colorant && colorant->GetType() == GODeviceNMixingSpace::kSeparation ? colorant : nullptr;
}

// The position of a process colorant in CMYK; -1 for any other name.
int32_t ProcessPosition(const GBuffer& name) {
    static const char* const kNames[4] = {"Cyan", "Magenta", "Yellow", "Black"};
    for (int32_t i = 0; i < 4; ++i)
        if (name == GBuffer(kNames[i]))
            return i;
    return -1;
}

void MultiplyInto(double mix[3], const GOColorNValue& xyz) {
    const GTable<double>& c = xyz.GetComponentTable();
    for (int32_t i = 0; i < 3; ++i)
        mix[i] *= c[i];
}

} // namespace

void ConvertDeviceNByMixing(GAutoPtr<GOColorSpec>& out, bool& changed, const GOColorSpec& source,
                            GOColorSpaceResource& target,
                            const GOTintConversionSettings& settings) {
    changed = false;
    out.Reset();
    GODeviceNMixingSpace* sourceSpace = source.GetColorSpace();
    if (!sourceSpace || sourceSpace->GetType() != GODeviceNMixingSpace::kDeviceN || !source.GetValue())
        return;
    if (sourceSpace->GetDeviceNColorants().GetType() != GAObjectImp::kDict)
        return;
    const int32_t kinds = sourceSpace->GetColorantKinds();
    if ((kinds & 2) != 0 || (kinds & 8) == 0)
        return;
    auto& space = static_cast<GOSpecialColorSpace&>(*sourceSpace);

    GTable<GBuffer> allNames;
    space.GetColorantNames(allNames);
    GTable<double> allTints;
    source.GetValue()->GetComponents(allTints);
    if (allNames.GetCount() != allTints.GetCount())
        return;
    GTable<GBuffer> names;
    GTable<double> tints;
    for (int32_t i = 0; i < allNames.GetCount(); ++i) {
        if (allTints[i] == 0)
            continue;
        names.Append(allNames[i]);
        tints.Append(allTints[i]);
    }
    if (names.GetCount() == 0)
        return;

    if (names.GetCount() == 1) {
        GODeviceNMixingSpace* colorant = SeparationOfColorant(space, names[0]);
        if (!colorant)
            return;
        const GOColorSpec single(colorant, std::make_unique<GOTintValue>(tints[0]));
        ConvertTintValueImp(out, changed, single, target, settings);
        return;
    }

    double mix[3] = {1, 1, 1};
    double process[4] = {0, 0, 0, 0};
    GOColorNValue xyz(3);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const int32_t position = ProcessPosition(names[i]);
        if (position >= 0) {
            process[position] = tints[i];
            continue;
        }
        GODeviceNMixingSpace* colorant = SeparationOfColorant(space, names[i]);
        if (!colorant)
            return;
        const GOColorSpec ink(colorant, std::make_unique<GOTintValue>(tints[i]));
        const std::unique_ptr<GOColorSpec> resolved = ink.ResolveThroughAlternates();
        if (!resolved || !ConvertTintToXYZ(*resolved, xyz))
            return;
        MultiplyInto(mix, xyz);
    }
    if (process[0] != 0 || process[1] != 0 || process[2] != 0 || process[3] != 0) {
        const GOColorSpec cmyk(
            GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
            std::make_unique<GOCMYKValue>(process[0], process[1], process[2], process[3]));
        if (!ConvertTintToXYZ(cmyk, xyz))
            return;
        MultiplyInto(mix, xyz);
    }
    GAutoPtr<GOColorNValue> value;
    ConvertXYZToSpace(value, GOColorNValue(GTable<double>{mix[0], mix[1], mix[2]}), target);
    if (!value.Get())
        return;
    GAutoPtr<GOColorSpec> result(
        new GOColorSpec(&target, std::unique_ptr<GOColorValue>(value.Release())));
    if (!result->GetValue())
        return;
    out = result;
    changed = true;
}
