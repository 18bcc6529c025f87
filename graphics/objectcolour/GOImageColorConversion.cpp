/*
 * Moves an image into a target colour space together with the colours stored beside its samples.
 * ConvertColors converts the fill colour of a stencil mask, and sends any other image through a
 * filter handed to ApplyFilter. The old space, decode array, colour key and matte are fetched
 * before that call, because the key can be rescaled only from the old values. Afterwards the key
 * ranges and the matte go through ConvertImageColorSpec one colour at a time, with settings
 * gathered from the element and the global colour settings.
 */
#include "graphics/objectcolour/GOImageColorConversion.h"

#include "core/containers/GTable.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GODeviceNRoutes.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "graphics/objectcolour/GOVColorConversionFilter.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOImage.h"

#include <cmath>
#include <limits>

namespace {

using GOImageColorConversionSpace = GOColorSpaceResource;

// Writes an empty table, so that functions already worked into the converted colours are not
// applied a second time. An image without an element is left alone.
void ClearTransferFunctions(GOImageInterface& image) {
    if (GOElement* element = image.GetElement())
        element->SetTransferFunctions(GTable<GSharedObject<GOFunction>>());
}

// Toward zero into 32 bits; values beyond the range stop at its ends, not-a-number gives 0.
int32_t TruncatedKeySample(double value) {
    // Only not-a-number differs from itself. Without this test std::max would keep kLow, and the
    // result would be the lowest 32-bit value instead of 0.
    if (!(value == value))
        return 0;
    // Both limits are exact as doubles, and the clamp precedes the cast because casting a double
    // outside the int32_t range is undefined. 3e9 gives 2147483647 and -3.7 gives -3.
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    return int32_t(std::trunc(std::min(kHigh, std::max(kLow, value))));
}

GOColorSpec ColourOf(GOImageColorConversionSpace* space, const GTable<double>& components) {
    return GOColorSpec(space, std::make_unique<GOColorNValue>(components));
}

// The colour-key ranges of the converted image, from the old ranges in the old space S with
// its decode array; false when the ranges cannot be carried over.
void ConvertColorKey(GOImage& image, GOImageColorConversionSpace* source, int32_t sourceCount,
                     const GTable<double>& oldDecode, const GTable<int32_t>& oldKey,
                     const GSharedObject<GOImageColorConversionSpace>& target,
                     const GSharedObject<GOImageColorConversionSpace>& reference) {
    const int32_t bits = image.GetBitsPerComponent();
    if (bits < 1 || bits > 32)
        return;
    // The largest sample value of the depth: 1 for 1 bit, 255 for 8 bits.
    const double x = bits == 32 ? 4294967295.0 : std::ldexp(1.0, bits) - 1;
    GTable<double> low;
    GTable<double> high;
    // Each key sample becomes a component value through the old decode pair. With 8 bits, sample
    // 51 gives 0.2 under the pair 0 1 and 0.8 under the reversed pair 1 0.
    for (int32_t k = 0; k < sourceCount; ++k) {
        const double d = oldDecode[2 * k];
        const double e = oldDecode[2 * k + 1];
        low.Append(d + oldKey[2 * k] * (e - d) / x);
        high.Append(d + oldKey[2 * k + 1] * (e - d) / x);
    }
    GAutoPtr<GOColorSpec> lowConverted;
    GAutoPtr<GOColorSpec> highConverted;
    // A conversion needs whole colours, so the lower ends of all components form one colour and
    // the upper ends another. If either gives no value, no key is written.
    ConvertImageColorSpec(lowConverted, image, ColourOf(source, low), target, reference, nullptr);
    ConvertImageColorSpec(highConverted, image, ColourOf(source, high), target, reference, nullptr);
    if (!lowConverted.Get() || !highConverted.Get() || !lowConverted->GetValue() ||
        !highConverted->GetValue())
        return;
    GTable<double> lowValues;
    GTable<double> highValues;
    lowConverted->GetValue()->GetComponents(lowValues);
    highConverted->GetValue()->GetComponents(highValues);
    GTable<double> decode;
    image.GetDecode(decode);
    const int32_t targetCount = ComponentCountOfSpace(target.Get());
    // Checked before the loop, which reads one value of each colour and two decode entries per
    // target component.
    if (lowValues.GetCount() < targetCount || highValues.GetCount() < targetCount ||
        decode.GetCount() < 2 * targetCount)
        return;
    GTable<int32_t> key;
    for (int32_t k = 0; k < targetCount; ++k) {
        const double d = decode[2 * k];
        const double e = decode[2 * k + 1];
        // Equal ends would divide by zero below. The target may have more components than the
        // source, so a component beyond the old key gets the pair 0 0.
        if (e == d) {
            // No sample range to place the key in: the old pair stands.
            key.Append(2 * k + 1 < oldKey.GetCount() ? oldKey[2 * k] : 0);
            key.Append(2 * k + 1 < oldKey.GetCount() ? oldKey[2 * k + 1] : 0);
            continue;
        }
        // The inverse of the step above, through the image's present decode array: with 8 bits and
        // the pair 0 1, the value 0.5 gives 127.5, which is stored as 127.
        const double a = (lowValues[k] - d) * x / (e - d);
        const double c = (highValues[k] - d) * x / (e - d);
        // The conversion or a reversed decode pair can swap the two ends, and a range is written
        // lower end first: 200 and 40 become 40 200.
        key.Append(TruncatedKeySample(std::min(a, c)));
        key.Append(TruncatedKeySample(std::max(a, c)));
    }
    image.SetColorKeyMask(key);
}

} // namespace

void ConvertImageColorSpec(GAutoPtr<GOColorSpec>& out, GOImageInterface& image,
                           const GOColorSpec& colour,
                           const GSharedObject<GOImageColorConversionSpace>& target,
                           const GSharedObject<GOImageColorConversionSpace>& reference,
                           bool* changed) {
    // Emptied first, so an early return never leaves a colour from an earlier call in place.
    out = GAutoPtr<GOColorSpec>();
    if (target.IsNull())
        return;
    const bool mask = image.IsImageMask();
    const bool general = mask;
    const GCColorManipulation* settings = GCColorManipulation::Instance();
    GOElement* element = image.GetElement();
    GOTintConversionSettings conversion;
    conversion.mObjectType = mask ? 4 : 3;
    conversion.mColorManaged = settings && settings->ResolveSettingFlagFor(general);
    const int32_t intent = settings ? settings->ResolveSettingValue(general) : 0;
    // A non-zero intent from the settings wins. With 0, or without settings, the element's intent
    // name decides.
    conversion.mIntent =
        intent != 0
            ? intent
            : RenderingIntentCodeOfName(element ? element->GetRenderingIntent() : GBuffer());
    // Mode 1, also assumed without an element, defers to the settings and means off when there are
    // none. Mode 2 turns compensation on, and other modes turn it off.
    const int32_t mode = element ? element->GetBlackPointCompensation() : 1;
    conversion.mBlackPointCompensation =
        mode == 1 ? settings && settings->ResolveBlackPointCompensation() : mode == 2;
    // Stencil colours, colour keys and matte colours are written into the document.
    conversion.mFullPrecision = true;
    GTable<GSharedObject<GOFunction>> transfer;
    // These are borrowed pointers, and the conversion gets the address of this table. Both
    // transfer and parts must therefore stay alive and unchanged until the conversion calls below
    // return.
    GTable<GFunction*> parts;
    if (element) {
        element->GetTransferFunctions(transfer);
        conversion.mUndercolorRemoval = element->GetUndercolorRemoval();
        conversion.mBlackGeneration = element->GetBlackGeneration();
    }
    for (int32_t i = 0; i < transfer.GetCount(); ++i)
        parts.Append(transfer[i].Get());
    conversion.mTransfer = &parts;
    if (target->GetType() == GOImageColorConversionSpace::kSeparation) {
        ConvertToSingleColorant(out, changed, colour, *target, reference, conversion);
        return;
    }
    // The caller may pass no flag, so the result goes into a local first.
    bool converted = false;
    ConvertTintValueImp(out, converted, colour, *target, conversion);
    if (changed)
        *changed = converted;
}

bool ConvertColors(GOImageInterface& image,
                   const GSharedObject<GOImageColorConversionSpace>& target,
                   const GSharedObject<GOImageColorConversionSpace>& reference) {
    if (target.IsNull())
        return false;
    // The samples of a stencil mask carry no colour, so the fill colour alone is converted. If
    // that fails, the image and its transfer functions stay as they were.
    if (image.IsImageMask()) {
        GAutoPtr<GOColorSpec> converted;
        ConvertImageColorSpec(converted, image, image.GetStencilColor(), target, reference,
                              nullptr);
        if (!converted.Get())
            return false;
        image.SetStencilColor(*converted);
        ClearTransferFunctions(image);
        return true;
    }
    // Colour keys and mattes are handled for GOImage objects only; other images leave this pointer
    // null and skip those steps.
    auto* xobject = dynamic_cast<GOImage*>(&image);
    GOColorSpec matte;
    if (xobject)
        xobject->GetMatteColor(matte);
    GOImageColorConversionSpace* source = image.GetColorSpace();
    // Held, so that the old space outlives its replacement in the image.
    const GSharedObject<GOImageColorConversionSpace> sourceHold(source);
    const int32_t sourceCount = ComponentCountOfSpace(source);
    GTable<double> oldDecode;
    image.GetDecode(oldDecode);
    GTable<int32_t> oldKey;
    // A key of fewer pairs than components, or a decode array too short, keys nothing.
    const bool keyed = xobject && xobject->HasColorKeyMask() &&
                       (xobject->GetColorKeyMask(oldKey), oldKey.GetCount() >= 2 * sourceCount) &&
                       sourceCount > 0 && oldDecode.GetCount() >= 2 * sourceCount;

    // The converted samples are written into the document: at full precision.
    std::unique_ptr<GOImageChainingFilter> filter;
    if (target->GetType() == GOImageColorConversionSpace::kSeparation) {
        auto conversion =
            std::make_unique<GOVColorConversionFilter>(nullptr, image, *target, reference);
        conversion->SetFullPrecision(true);
        filter = std::move(conversion);
    } else {
        // A DeviceN source tries its own route first. When that yields no filter, the general
        // conversion filter below takes over.
        if (source && source->GetType() == GOImageColorConversionSpace::kDeviceN)
            MakeDeviceNRouteFilter(filter, image, *source, *target);
        if (!filter) {
            auto conversion = std::make_unique<GOVColorConversionFilter>(nullptr, image, *target);
            conversion->SetFullPrecision(true);
            filter = std::move(conversion);
        }
    }
    // A failure returns here, before the transfer functions, key or matte are touched.
    if (!image.ApplyFilter(std::move(filter)))
        return false;
    ClearTransferFunctions(image);

    // Fetched again because the filter may have given the image another space. Samples of an
    // Indexed result are palette indices, not component values, so the key arithmetic does not fit
    // them.
    GOImageColorConversionSpace* converted = image.GetColorSpace();
    if (keyed && converted && converted->GetType() != GOImageColorConversionSpace::kIndexed)
        ConvertColorKey(*xobject, source, sourceCount, oldDecode, oldKey, target, reference);
    if (xobject && xobject->HasSoftMask() && matte.GetValue()) {
        GAutoPtr<GOColorSpec> newMatte;
        // Must start as false, since ConvertImageColorSpec can return without writing the flag.
        bool changed = false;
        ConvertImageColorSpec(newMatte, image, matte, target, reference, &changed);
        // The soft mask takes a colour of the image's own space object.
        if (changed && newMatte.Get() && newMatte->GetValue())
            xobject->SetMatteColor(
                GOColorSpec(image.GetColorSpace(), newMatte->GetValue()->Clone()));
    }
    return true;
}

bool ConvertColorSpaceResource(GOImageInterface& image, GOColorSpaceResource& target) {
    return ConvertColors(image, GSharedObject<GOImageColorConversionSpace>(&target),
                         GSharedObject<GOImageColorConversionSpace>());
}
