#pragma once

#include "core/containers/GTable.h"
#include "core/streams/GException.h"

#include <cstdint>

class GFunction;

// The colour engine's failures; the id is also the id of the message text.
class GCException : public GException {
public:
    enum : int32_t {
        kInternalError = 1200000,
        kNoColorManagement = 1200001,
        kInvalidEngine = 1200002,
        kSystemColorManagement = 1200003,
        kConversionFailed = 1200004,
        kNoXYZProfile = 1200005,
        kInputCount = 1200006,
        kDecodeCount = 1200007,
        kProfileUnreadable = 1200008,
        kInvalidProfile = 1200009,
        kInvalidColorLibrary = 1200011,
        kEngineUnavailable = 1200012,
    };

    explicit GCException(int32_t errorId) : GException(errorId) {}
    ~GCException() override;
};

class GCSimpleException : public GCException {
public:
    explicit GCSimpleException(int32_t errorId) : GCException(errorId) {}
    ~GCSimpleException() override;
};

// The transfer functions of a conversion: none, one for every component, or four as in a PDF
// transfer array. Borrowed; a null entry leaves its component alone.
using GCTransferTable = GTable<GFunction*>;

// Turns a run of colours of one space into colours of another. Values are interleaved
// component by component. Converters keep no state between calls and are shared through
// GSmartPtr<GCConverter>.
class GCConverter {
public:
    virtual ~GCConverter();

    // Sizes output to the number of input colours times the target's component count and writes
    // every value. The transfer functions act on the source components first; the
    // undercolour-removal and black-generation functions matter only when converting to CMYK.
    // Throws GCSimpleException kInputCount, with output untouched, when the converter needs
    // whole colours and input does not hold them.
    virtual void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                         GFunction* undercolorRemoval, GFunction* blackGeneration,
                         GTable<double>& output) = 0;
    virtual bool HasEffect(const GCTransferTable& transfer);
    // Converts count colours of inComponents doubles each, one after another in input, into
    // count colours of outComponents doubles in output, the caller's buffers (not overlapping),
    // with no tables in between: the path for callers whose buffers already have that layout.
    // Answers false, with output untouched, when the converter offers no such path for these
    // component counts and transfer functions; the caller then converts through Convert. What
    // it writes is what Convert writes, to the bit. A count of 0 only asks for the answer.
    virtual bool ConvertColors(const double* input, int32_t inComponents, int32_t count,
                               const GCTransferTable& transfer, double* output,
                               int32_t outComponents);
    // As ConvertColors, for an output the caller reads back only after it has left the caches
    // (parts of a batch far larger than they are): the converter may write it to memory past
    // them, sparing the reads of the lines it fills. The same answer and the same values; by
    // default, ConvertColors.
    virtual bool ConvertColorsPastCaches(const double* input, int32_t inComponents, int32_t count,
                                         const GCTransferTable& transfer, double* output,
                                         int32_t outComponents);
    // As ConvertColors, for colours that seldom repeat the same few, as the pixels of an image's
    // rows: the converter may evaluate them a batch at a time, which pays where the colours vary
    // and costs where a few come round again and again. The same answer and the same values; by
    // default, ConvertColors.
    virtual bool ConvertColorsInBatches(const double* input, int32_t inComponents, int32_t count,
                                        const GCTransferTable& transfer, double* output,
                                        int32_t outComponents);

protected:
    GCConverter() = default;
    GCConverter(const GCConverter&) = default;
    GCConverter& operator=(const GCConverter&) = default;
};

// Sizes the table to count values, keeping nothing of what it held.
void GCSizeValues(GTable<double>& values, int32_t count);
// The input, or a copy of it in copy when it is the output table, which is about to be resized.
inline const GTable<double>& GCDistinctInput(const GTable<double>& input,
                                             const GTable<double>& output, GTable<double>& copy) {
    if (&input != &output)
        return input;
    copy = input;
    return copy;
}
// Throws kInputCount unless count is a multiple of components.
void GCCheckInputCount(const GTable<double>& input, int32_t components);
// The function's first output for the one input value; the value itself when the function
// gives no finite output.
double GCEvaluate(GFunction& function, double value);
