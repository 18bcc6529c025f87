/*
 * Runs a per-pixel function over packed arrays of doubles, directly or behind the GCConverter
 * interface so that a sample cache can drive it. ConvertPixels wraps the function in a converter
 * that lives for one call, and loops over the pixels itself when the cache is not used or
 * declines.
 */
#include "graphics/objectcolour/GOPixelFunctionConverter.h"

#include "graphics/objectcolour/GOSampleConversionCache.h"

#include <utility>

GOPixelFunctionConverter::GOPixelFunctionConverter(int32_t inComponents, int32_t outComponents,
                                                   PixelFunction convert)
    : mIn(inComponents), mOut(outComponents), mConvert(std::move(convert)) {}

void GOPixelFunctionConverter::Convert(const GTable<double>& input, const GCTransferTable&,
                                       GFunction*, GFunction*, GTable<double>& output) {
    GCCheckInputCount(input, mIn);
    GTable<double> copy;
    // Output is resized before the colours are read, so they must not be read from that same
    // table.
    const GTable<double>& colours = GCDistinctInput(input, output, copy);
    const int32_t count = colours.GetCount() / mIn;
    // With mIn 4 and mOut 3, 12 input values are 3 pixels and need 9 output values.
    GCSizeValues(output, count * mOut);
    for (int32_t p = 0; p < count; ++p)
        mConvert(colours.GetElements() + int64_t(p) * mIn,
                 output.GetElements() + int64_t(p) * mOut);
}

bool GOPixelFunctionConverter::ConvertColors(const double* input, int32_t inComponents,
                                             int32_t count, const GCTransferTable& transfer,
                                             double* output, int32_t outComponents) {
    // A refusal leaves output untouched; a count of 0 with matching component counts succeeds
    // without reading either pointer.
    if (inComponents != mIn || outComponents != mOut || transfer.GetCount() != 0)
        return false;
    for (int32_t p = 0; p < count; ++p)
        mConvert(input + int64_t(p) * mIn, output + int64_t(p) * mOut);
    return true;
}

void GOPixelFunctionConverter::ConvertPixels(std::unique_ptr<GOSampleConversionCache>* kept,
                                             int32_t inComponents, int32_t outComponents,
                                             const PixelFunction& convert, const double* input,
                                             int32_t count, double* output) {
    if (kept && GOSampleConversionCache::Takes(inComponents, outComponents)) {
        // Nothing here resets *kept when the counts or the function change, so one kept pointer
        // belongs to one conversion.
        if (!*kept)
            *kept = std::make_unique<GOSampleConversionCache>(inComponents, outComponents);
        GOPixelFunctionConverter converter(inComponents, outComponents, convert);
        static const GCTransferTable kNoTransfer;
        if ((*kept)->Convert(converter, kNoTransfer, input, count, output))
            return;
    }
    // Starts again at pixel 0, so every output is written even after the cache declined.
    for (int32_t p = 0; p < count; ++p)
        convert(input + int64_t(p) * inComponents, output + int64_t(p) * outComponents);
}
