#pragma once

#include "core/memory/GSmartPtr.h"
#include "graphics/render/GprRasterRow.h"
#include "model/resources/GOImageFilter.h"

#include <cstdint>
#include <memory>
#include <utility>

class GCConverter;
class GOColorSpaceResource;
class GprColorContext;
class GprPaintAttributes;

// The samples of an image brought into the colour model of the raster they are painted on as
// they are read, each sample converted once through the converter (and its cache) the image's
// resampled rows would take. A magnified image has fewer samples than the pixels they cover:
// converting the samples before they are resampled spares the conversion of every colour that
// mixes two of them at their borders, at the price of mixing the converted colours (the same
// where the conversion is linear, close to it otherwise).
class GprConvertedImageSource : public GOImageFilter {
public:
    // Over the source, whose samples of n values arrive in the colour model of the image
    // context; the converter brings them into the process space of the destination context,
    // whose component count each sample then has. Every reference must outlive the source.
    GprConvertedImageSource(GOImageFilter& source, int32_t n, const GprColorContext& imageContext,
                            const GprColorContext& destination,
                            const GprPaintAttributes& attributes,
                            const GSmartPtr<GCConverter>& converter);
    ~GprConvertedImageSource() override;

    // Whether the samples of the image context's space are converted on their own into the
    // destination's: a process space (colourants of their own, as a Separation or DeviceN space
    // has, go to their ink channels unconverted) of 1, 3 or 4 components into a CMYK one. Into
    // RGB or gray, the agreement of magnified CMYK images with other renderers came out no better.
    static bool Converts(const GprColorContext& imageContext, const GprColorContext& destination);

    // For tests and measurements: the table a piece is read into keeps the count it has (that of
    // the last piece, a row's length as a rule) and takes the converted values straight from the
    // converter (on, the default), or is emptied, sized again with its values cleared and takes
    // a copy of the converted row (off). The same values either way.
    static void SetConvertedIntoPiece(bool on);

    std::unique_ptr<GOImageFilter> Clone() override;
    void GetSize(std::pair<int32_t, int32_t>& size) override { mSource.GetSize(size); }
    int32_t GetComponentCount() override { return mOut; }
    int32_t GetBitsPerComponent() override { return mSource.GetBitsPerComponent(); }
    GOColorSpaceResource* GetColorSpace() override { return mSource.GetColorSpace(); }
    bool IsStencilMask() override { return false; }
    // The next samples read, converted; a piece that ends inside a sample leaves that sample out.
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    int32_t SkipPixels(GTable<double>& values, int32_t count) override {
        return mSource.SkipPixels(values, count);
    }
    void Rewind() override { mSource.Rewind(); }
    bool LeavesSamplesUnchanged() override { return false; }

private:
    GprConvertedImageSource(const GprConvertedImageSource& other,
                            std::unique_ptr<GOImageFilter> source);

    // A clone's own source.
    std::unique_ptr<GOImageFilter> mOwned;
    GOImageFilter& mSource;
    const int32_t mN;
    const int32_t mOut;
    const GprColorContext& mImageContext;
    const GprColorContext& mDestination;
    const GprPaintAttributes& mAttributes;
    const GSmartPtr<GCConverter>& mConverter;
    GTable<double> mRead;
    GprRasterRow mRow;
};
