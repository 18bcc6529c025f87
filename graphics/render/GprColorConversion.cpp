/*
 * Turns single colours and whole rows of samples into the process and spot channels of a raster. A
 * single colour passes through a recursion that unwraps Indexed, Separation and DeviceN spaces
 * until ConvertProcessColor can bring it to the process space. A row takes two steps:
 * GprMakeConverter chooses a converter for its space, or none, and GprConvertRowInto separates
 * special inks and then applies it. Both routes rely on GprDecideConversion and on the context's
 * ink map. The row step does not check the converter, so it must have been made for the same row
 * space and context.
 */
#include "graphics/render/GprColorConversion.h"

#include "core/containers/GTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "graphics/render/GprChannelValues.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprDoubleArray.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprRasterRow.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

using GprColorConversionSpace = GOColorSpaceResource;
using GprColorConversionProfileHandle = GSharedObject<GCICCProfile>;

// Indexed, Separation and DeviceN spaces lead to one another no deeper in a real file; the
// model bounds each chain, this bounds their mixture.
constexpr int32_t kMaxChannelDepth = 64;

// A null space is not special, so callers may test the space before checking it for null.
bool IsSpecialSpace(const GprColorConversionSpace* space) {
    return space && (space->GetType() == GprColorConversionSpace::kSeparation ||
                     space->GetType() == GprColorConversionSpace::kDeviceN);
}

// The context's ink map, or an empty one for a context without.
GSharedObject<GprInkChannelMap> InkMapOf(const GprColorContext& context) {
    GSharedObject<GprInkChannelMap> map = context.GetInkChannelMap();
    if (map.IsNull())
        map = new GprInkChannelMap();
    return map;
}

// What a blank raster holds: no ink on every process channel.
void SetBlankProcessValues(GTable<double>& values, const GprProcessSpace& process) {
    values.RemoveAll();
    // CMYK counts ink, so none is 0; in the other process spaces 1 is full light. A blank CMYK
    // pixel is 0, 0, 0, 0 and a blank RGB one is 1, 1, 1.
    const double none = process.IsCMYK() ? 0.0 : 1.0;
    for (int32_t i = 0; i < process.GetComponentCount(); ++i)
        values.Append(none);
}

// Fills only the process values; the caller sets the spot values. On every path out.mProcessValues
// ends with one value per process channel.
void ConvertProcessColor(const GOColorValue& value, GprColorConversionSpace* space,
                         const GprPaintAttributes& attributes, const GprColorContext& context,
                         GprChannelValues& out) {
    const GprProcessSpace& process = context.GetProcessSpace();
    GTable<double> components;
    value.GetComponents(components);
    const GprConversionDecision decision = GprDecideConversion(space, attributes, context);
    // Without a process space there is no target to convert to, so the components are copied here
    // whatever the decision was.
    if (decision == kGprNoConversion || !process.GetSpace()) {
        // One value per process channel, whatever the value held: the raster reads exactly that
        // many.
        const int32_t count = process.GetComponentCount();
        out.mProcessValues = components;
        // Missing channels keep the blank value and surplus ones are dropped. For a CMYK raster,
        // 0.2, 0.3, 0.4 becomes 0.2, 0.3, 0.4, 0, and a fifth component would be ignored.
        if (components.GetCount() != count) {
            SetBlankProcessValues(out.mProcessValues, process);
            for (int32_t i = 0; i < count && i < components.GetCount(); ++i)
                out.mProcessValues[i] = components[i];
        }
        return;
    }
    const bool managed = decision == kGprConvertManaged;
    // The handles keep replacement spaces referenced until the conversion below is done, as it
    // works with plain pointers and references to them.
    GSharedObject<GprColorConversionSpace> source(space);
    GSharedObject<GprColorConversionSpace> target(process.GetSpace());
    if (managed) {
        source = context.GetReplacementSpace(space);
        target = context.GetReplacementSpace(process.GetSpace());
    }
    const GOColorSpec color(source.Get(), std::make_unique<GOColorNValue>(components));
    GAutoPtr<GOColorSpec> converted;
    if (color.GetValue())
        ConvertTintValue(converted, color, *target.Get(), attributes.GetObjectColorKind(), managed,
                         attributes.GetRenderingIntent(), attributes.GetBlackPointCompensation(),
                         attributes.GetTransferTable(), attributes.GetUndercolorRemovalFunction(),
                         attributes.GetBlackGenerationFunction());
    if (converted.Get() && converted->GetValue()) {
        converted->GetValue()->GetComponents(out.mProcessValues);
        // A result with the wrong number of components is rejected like a failed conversion, and
        // the blank values below overwrite it.
        if (out.mProcessValues.GetCount() == process.GetComponentCount())
            return;
    }
    // The engine cannot bring this colour into the raster: it paints no ink.
    SetBlankProcessValues(out.mProcessValues, process);
}

// Each call deals with one layer of the space and hands the rest to itself with depth + 1. The
// recursion ends at a space that is neither Indexed nor special, at a null space or past the depth
// limit.
void ColorToChannelsAt(const GOColorValue& value, GprColorConversionSpace* space,
                       const GprPaintAttributes& attributes, const GprColorContext& context,
                       GprChannelValues& out, int32_t depth) {
    // A null space or too deep a chain paints nothing: blank process values and zero for the spot
    // values.
    if (!space || depth > kMaxChannelDepth) {
        SetBlankProcessValues(out.mProcessValues, context.GetProcessSpace());
        out.mSpotValues = InkMapOf(context)->GetZeroSpotValues();
        return;
    }
    const int32_t type = space->GetType();
    if (type == GprColorConversionSpace::kIndexed) {
        // The spec takes ownership of its value, so it gets a clone and the caller's colour stays
        // as it was.
        const GOColorSpec indexed(space, value.Clone());
        std::unique_ptr<GOColorSpec> base =
            indexed.GetValue() ? indexed.ToAlternateSpace() : nullptr;
        // A base equal to the Indexed space itself would recurse without progress. Passing a null
        // space sends the colour to the blank branch above instead.
        if (!base || !base->GetValue() || base->GetColorSpace() == space) {
            ColorToChannelsAt(value, nullptr, attributes, context, out, depth);
            return;
        }
        ColorToChannelsAt(*base->GetValue(), base->GetColorSpace(), attributes, context, out,
                          depth + 1);
        return;
    }
    if (IsSpecialSpace(space)) {
        // The ink map splits the tints into spot values, which are final, and process values
        // expressed in valueSpace, which may still need converting.
        GSharedObject<GprInkChannelMap> map = InkMapOf(context);
        GprChannelValues channels;
        GprProcessSpace valueSpace;
        if (type == GprColorConversionSpace::kSeparation)
            map->SeparationToChannels(value, *space, context.GetProcessSpace(), channels,
                                      valueSpace);
        else
            map->DeviceNToChannels(value, *space, context.GetProcessSpace(), channels, valueSpace);
        // Only the process part goes through the recursion again. The spot values that recursion
        // produces are dropped in favour of those the ink map gave for the original tints.
        const GOColorNValue processColor(channels.mProcessValues);
        GprChannelValues converted;
        ColorToChannelsAt(processColor, valueSpace.GetSpace(), attributes, context, converted,
                          depth + 1);
        out.mProcessValues = converted.mProcessValues;
        out.mSpotValues = channels.mSpotValues;
        return;
    }
    ConvertProcessColor(value, space, attributes, context, out);
    out.mSpotValues = InkMapOf(context)->GetZeroSpotValues();
}

// The product is formed in 64 bits and must fit a 32-bit count: 50000 times 50000 is 2500000000,
// above 2147483647, and throws GMemoryException rather than wrapping to a wrong size.
int32_t CountValues(int64_t a, int64_t b) {
    const int64_t n = a * b;
    if (a < 0 || b < 0 || n > INT32_MAX)
        throw GMemoryException();
    return int32_t(n);
}

} // namespace

// Device and ICC-based spaces of one family share a number, so a device link key does not tell
// them apart by kind. Types without a case are returned unchanged.
int32_t GprEngineColorKind(int32_t engineType) {
    switch (engineType) {
    case kGCDeviceGray:
    case kGCICCBasedGray:
        return 2;
    case kGCDeviceRGB:
    case kGCICCBasedRGB:
        return 3;
    case kGCDeviceCMYK:
    case kGCICCBasedCMYK:
        return 4;
    case kGCCalGray:
    case kGCCalRGB:
        return 15;
    case kGCLab:
    case kGCICCBasedLab:
        return 8;
    default:
        return engineType;
    }
}

// Unmanaged still means a conversion, but one without profiles. The raster space test comes first,
// so the colour management settings have no say for colours already in the process space.
GprConversionDecision GprDecideConversion(GOColorSpaceResource* space,
                                          const GprPaintAttributes& attributes,
                                          const GprColorContext& context) {
    // Transfer functions are applied by the converter, so a colour carrying them has to pass
    // through one even when its space already matches.
    if (context.IsRasterSpace(space))
        return attributes.HasTransferFunctions() ? kGprConvertUnmanaged : kGprNoConversion;
    // K-only painting skips profiles only when the process space is gray or CMYK; on an RGB raster
    // it follows the colour management setting alone.
    if (!attributes.GetColorManaged() ||
        (attributes.GetKOnly() && context.GetProcessSpace().IsGrayOrCMYK()))
        return kGprConvertUnmanaged;
    return kGprConvertManaged;
}

void GprColorToChannels(const GOColorValue& value, const GprProcessSpace& space,
                        const GprPaintAttributes& attributes, const GprColorContext& context,
                        GprChannelValues& out) {
    ColorToChannelsAt(value, space.GetSpace(), attributes, context, out, 0);
}

void GprColorToChannels(const GOColorValue& value, GOColorSpaceResource* space,
                        const GprPaintAttributes& attributes, const GprColorContext& context,
                        GprChannelValues& out) {
    ColorToChannelsAt(value, space, attributes, context, out, 0);
}

// Returns null when no engine space can be made for the source or the target, so callers must
// check before using the request.
std::unique_ptr<GCConversionRequest> GprMakeConversionRequest(GOColorSpaceResource* source,
                                                              const GprPaintAttributes& attributes,
                                                              const GprColorContext& context,
                                                              bool managed) {
    GprColorConversionSpace* process = context.GetProcessSpace().GetSpace();
    GSharedObject<GprColorConversionSpace> target(process);
    GprColorConversionProfileHandle targetProfile;
    // When unmanaged, both spaces are used as they are and both profiles stay null. The source
    // below is treated the same way.
    if (managed) {
        target = context.GetReplacementSpace(process);
        targetProfile = context.GetProfileOfSpace(process);
    }
    GAutoPtr<GCColorSpace> targetEngine = MakeEngineColorSpace(target.Get());
    if (!targetEngine.Get())
        return nullptr;
    // Target and source are entered in the key as they become known; it is looked up only in the
    // managed branch further down.
    GCDeviceLinkKey key;
    key.SetTarget(GprEngineColorKind(targetEngine->GetType()), targetProfile.Get());

    GSharedObject<GprColorConversionSpace> sourceSpace(source);
    GprColorConversionProfileHandle sourceProfile;
    if (managed) {
        sourceSpace = context.GetReplacementSpace(source);
        sourceProfile = context.GetProfileOfSpace(source);
    }
    GAutoPtr<GCColorSpace> sourceEngine = MakeEngineColorSpace(sourceSpace.Get());
    if (!sourceEngine.Get())
        return nullptr;
    key.SetSource(GprEngineColorKind(sourceEngine->GetType()), sourceProfile.Get());
    GCSourceObjectInfo info(attributes.GetObjectColorKind(), *sourceEngine.Get(), sourceProfile);
    info.SetBlackGeneration(attributes.GetBlackGenerationFunction());
    info.SetUndercolorRemoval(attributes.GetUndercolorRemovalFunction());

    auto request = std::make_unique<GCConversionRequest>(info, *targetEngine.Get(), targetProfile,
                                                         attributes.GetRenderingIntent());
    // A device link maps source to target directly, so missing profiles are reported only when no
    // link was found.
    if (managed) {
        GprColorConversionProfileHandle deviceLink;
        if (const GCColorManipulation* settings = GCColorManipulation::Instance())
            deviceLink = settings->GetDeviceLinkProfile(key, attributes.GetObjectColorKind());
        if (!deviceLink.IsNull()) {
            request->SetDeviceLink(deviceLink);
        } else {
            if (targetProfile.IsNull())
                RaiseMissingProfileError(targetEngine->GetType());
            if (sourceProfile.IsNull())
                RaiseMissingProfileError(sourceEngine->GetType());
        }
    }
    request->SetBlackPointCompensation(attributes.GetBlackPointCompensation());
    return request;
}

// A null converter has two meanings: the values already fit the raster, or no request or factory
// was available. The answer does not tell which.
GSmartPtr<GCConverter> GprMakeConverter(const GprProcessSpace& space,
                                        const GprPaintAttributes& attributes,
                                        const GprColorContext& context, bool swallowFailures) {
    GSmartPtr<GCConverter> converter;
    GprColorConversionSpace* source = space.GetSpace();
    // For Separation and DeviceN the converter is built for the space the ink map leaves the
    // process values in, which is also what GprConvertRowInto feeds it. The two masks are filled
    // by the call but not needed here.
    if (IsSpecialSpace(source)) {
        GTable<uint8_t> processMask;
        GTable<uint8_t> spotMask;
        GprProcessSpace valueSpace;
        InkMapOf(context)->GetPaintedChannels(*source, context.GetProcessSpace(), processMask,
                                              spotMask, valueSpace);
        source = valueSpace.GetSpace();
    }
    const GprConversionDecision decision = GprDecideConversion(source, attributes, context);
    if (decision == kGprNoConversion)
        return converter;
    const bool managed = decision == kGprConvertManaged;
    std::unique_ptr<GCConversionRequest> request =
        GprMakeConversionRequest(source, attributes, context, managed);
    GCConverterFactory* factory = GCDefaultConverterFactory::Instance();
    if (!request || !factory)
        return converter;
    if (managed) {
        try {
            factory->CreateICCConverter(converter, *request);
            return converter;
        } catch (const GException&) {
            // With swallowFailures a failed ICC converter falls through to the plain one, built
            // from the same request; otherwise the exception reaches the caller.
            if (!swallowFailures)
                throw;
        }
    }
    factory->CreateConverter(converter, *request);
    return converter;
}

void GprConvertRow(GprRasterRow& row, const GprPaintAttributes& attributes,
                   GSmartPtr<GCConverter>& converter, const GprColorContext& context,
                   bool inBatches) {
    GprConvertRowInto(row, attributes, converter, context, nullptr, 0, inBatches);
}

// True means the converted values are in the caller's buffer and the row's own values were not
// updated; false means the row holds the result. Callers that pass a buffer must check this before
// reading either.
bool GprConvertRowInto(GprRasterRow& row, const GprPaintAttributes& attributes,
                       GSmartPtr<GCConverter>& converter, const GprColorContext& context,
                       double* into, int64_t intoCount, bool inBatches) {
    // The converter is used up by this call: the caller's handle is emptied at once, and the local
    // one holds the object until the function returns.
    GSmartPtr<GCConverter> held = converter;
    converter.Reset();
    // The number of whole pixels: 12 values with a stride of 4 make 3. A stride of zero gives no
    // pixels instead of a division by zero.
    const int32_t n = row.mStride > 0 ? row.mValues.GetCount() / row.mStride : 0;
    GprColorConversionSpace* rowSpace = row.mProcessSpace.GetSpace();

    if (IsSpecialSpace(rowSpace)) {
        GprDoubleArray samples;
        const int32_t inputs = row.mProcessCount;
        // CountValues has vetted n times inputs by this point, so the 32-bit index in the loop
        // below cannot overflow. Only the tint inputs are gathered; other values in the stride are
        // left out.
        samples.Resize(CountValues(n, inputs));
        for (int32_t i = 0; i < n; ++i)
            for (int32_t k = 0; k < inputs; ++k)
                samples[i * inputs + k] = row.mValues[i * row.mStride + k];
        GprDoubleArray processSamples;
        GprDoubleArray spotSamples;
        GprProcessSpace valueSpace;
        InkMapOf(context)->SamplesToChannels(samples, *rowSpace, context.GetProcessSpace(),
                                             processSamples, spotSamples, valueSpace);
        // This changes the row's stride and channel counts, so the resize and the counts p and s
        // must be read after it. The old samples were copied out above.
        row.SetColorModel(valueSpace, context.GetInkChannelMap());
        row.mValues.Resize(CountValues(n, row.mStride));
        const int32_t p = row.mProcessCount;
        const int32_t s = row.mSpotCount;
        for (int32_t i = 0; i < n; ++i) {
            // A pixel holds its process values first and its spot values after them. With p = 4
            // and s = 2, pixel 1 starts at index 6 and its spots at index 10.
            double* pixel = row.mValues.GetElements() + int64_t(i) * row.mStride;
            for (int32_t k = 0; k < p; ++k)
                pixel[k] = processSamples[i * p + k];
            for (int32_t k = 0; k < s; ++k)
                pixel[p + k] = spotSamples[i * s + k];
        }
    }

    // Without a converter the row keeps its values, apart from the split into process and spot
    // channels made above.
    if (held.Get()) {
        const int32_t p = row.mProcessCount;
        const int32_t s = row.mSpotCount;
        const int32_t stride = row.mStride;
        // The converter takes one table of process values; a row without spot channels already
        // is one, and takes neither the table nor one of spot values (each array takes storage
        // from the pool as it is made, a cost per row of an image). Tables are filled in one
        // copy: growing them value by value costs more than the conversion.
        const double* values = row.mValues.GetElements();
        std::optional<GprDoubleArray> spotTable;
        std::optional<GprDoubleArray> gathered;
        // Splits interleaved pixels into two tables: with p = 4 and s = 1, values 0 to 3 go to
        // gathered and value 4 to spotTable. The spot copy also survives the later resizing of the
        // row.
        if (s > 0) {
            spotTable.emplace();
            spotTable->Resize(CountValues(n, s));
            gathered.emplace();
            gathered->Resize(CountValues(n, p));
            for (int32_t i = 0; i < n; ++i) {
                const double* pixel = values + int64_t(i) * stride;
                for (int32_t k = 0; k < p; ++k)
                    (*gathered)[i * p + k] = pixel[k];
                for (int32_t k = 0; k < s; ++k)
                    (*spotTable)[i * s + k] = pixel[p + k];
            }
        }
        const double* spots = s > 0 ? spotTable->GetElements() : nullptr;
        // A converter that writes the context's process values straight into a buffer of the
        // row's storage takes no tables: the buffer becomes the row's values when the row has
        // no spot channels, or is interleaved with them.
        const double* processValues = s > 0 ? gathered->GetElements() : values;
        const int32_t target = context.GetProcessSpace().GetComponentCount();
        // The caller's buffer takes the converted values in place of one of the row's own when
        // it holds them all and the row has no spot values to interleave.
        const bool intoTarget = into && s == 0 && intoCount == int64_t(n) * target;
        GprDoubleArray direct;
        if (!intoTarget)
            direct.Resize(CountValues(n, target));
        double* const directValues = intoTarget ? into : direct.GetElements();
        const GCTransferTable& transfer = attributes.GetTransferTable();
        // A false answer means the converter does not offer this direct form, and the table-based
        // Convert below does the work.
        if (inBatches
                ? held->ConvertColorsInBatches(processValues, p, n, transfer, directValues, target)
                : held->ConvertColors(processValues, p, n, transfer, directValues, target)) {
            // The colour model may change only now: until the conversion is done, processValues
            // can point into the row's own storage, laid out with the old stride.
            row.SetColorModel(context.GetProcessSpace(), context.GetInkChannelMap());
            if (row.mSpotCount == 0 && row.mStride == target && row.mProcessCount == target) {
                // The row has the new colour model here, yet its values are still the unconverted
                // ones.
                if (intoTarget)
                    return true;
                // The row takes over the buffer's storage, which saves copying the values.
                row.mValues.Swap(direct);
                return false;
            }
            // Also reached with the caller's buffer filled, when the new model has spot channels
            // the row lacked. The values are then copied from that buffer into the row and the
            // answer is false.
            row.mValues.Resize(CountValues(n, row.mStride));
            const int32_t t = row.mSpotCount;
            const int32_t processCount = std::min(target, row.mProcessCount);
            double* out = row.mValues.GetElements();
            for (int32_t i = 0; i < n; ++i) {
                double* pixel = out + int64_t(i) * row.mStride;
                for (int32_t k = 0; k < processCount; ++k)
                    pixel[k] = directValues[int64_t(i) * target + k];
                for (int32_t k = processCount; k < row.mProcessCount; ++k)
                    pixel[k] = 0.0;
                // Spot values carry over by position and added channels start at 0: going from s =
                // 1 to three channels keeps the first and sets the other two to 0.
                for (int32_t k = 0; k < t; ++k)
                    pixel[row.mProcessCount + k] = k < s ? spots[i * s + k] : 0.0;
            }
            return false;
        }
        const GTable<double> process(processValues, CountValues(n, p));
        GTable<double> converted;
        // Unlike the direct form, this one is also given the undercolor removal and black
        // generation functions.
        held->Convert(process, attributes.GetTransferTable(),
                      attributes.GetUndercolorRemovalFunction(),
                      attributes.GetBlackGenerationFunction(), converted);
        row.SetColorModel(context.GetProcessSpace(), context.GetInkChannelMap());
        row.mValues.Resize(CountValues(n, row.mStride));
        const int32_t q = row.mProcessCount;
        const int32_t t = row.mSpotCount;
        double* out = row.mValues.GetElements();
        // Without spot channels and with the expected count, one copy replaces the loop below. The
        // n > 0 test keeps memcpy away from the pointers of empty tables.
        if (t == 0 && row.mStride == q && converted.GetCount() == CountValues(n, q)) {
            // The converted table already is the row's layout.
            if (n > 0)
                std::memcpy(out, converted.GetElements(),
                            size_t(converted.GetCount()) * sizeof(double));
            return false;
        }
        for (int32_t i = 0; i < n; ++i) {
            double* pixel = out + int64_t(i) * row.mStride;
            for (int32_t k = 0; k < q; ++k) {
                // The index is computed in 64 bits and checked against the table, so a converter
                // that returned too few values leaves zeros instead of a read past the end.
                const int64_t at = int64_t(i) * q + k;
                pixel[k] = at < converted.GetCount() ? converted[int32_t(at)] : 0.0;
            }
            for (int32_t k = 0; k < t; ++k)
                pixel[q + k] = k < s ? spots[i * s + k] : 0.0;
        }
    }
    return false;
}
