#pragma once

#include "graphics/colour/GCConverter.h"

#include <cstdint>
#include <functional>
#include <memory>

class GOSampleConversionCache;

// A converter whose colours go one at a time through a function: it lets GOSampleConversionCache
// keep the pixels of image filters that make a pixel in code of their own (several converters,
// tint transforms, channel mixes) rather than through one converter. Only for functions whose
// output for a pixel depends on the pixel's components alone. Transfer functions are not
// applied: ConvertColors offers no path with them, nor for other component counts than its own.
class GOPixelFunctionConverter : public GCConverter {
public:
    // Writes outComponents values for the pixel of inComponents values.
    using PixelFunction = std::function<void(const double* pixel, double* out)>;

    GOPixelFunctionConverter(int32_t inComponents, int32_t outComponents, PixelFunction convert);

    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    bool ConvertColors(const double* input, int32_t inComponents, int32_t count,
                       const GCTransferTable& transfer, double* output,
                       int32_t outComponents) override;

    // Writes the outputs of count pixels of input into output through convert: through the pixels
    // kept in *kept (made when empty) when kept is given and the counts are ones the cache takes,
    // else pixel by pixel.
    static void ConvertPixels(std::unique_ptr<GOSampleConversionCache>* kept, int32_t inComponents,
                              int32_t outComponents, const PixelFunction& convert,
                              const double* input, int32_t count, double* output);

private:
    int32_t mIn;
    int32_t mOut;
    PixelFunction mConvert;
};
