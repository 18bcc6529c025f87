#pragma once

#include "graphics/render/GprRenderedImageByteStream.h"

#include <cstdint>
#include <vector>

class GMatrix;
class GODocument;
class GOResource;
class GprRenderedImage;
template <typename T>
class GRectBase;

// A rendered page read as R, G, B bytes that colour how far each pixel's ink coverage passes a
// comparison with a reference percentage: black where it does not pass, yellow exactly at the
// reference, through orange to red 50 points past it, then on to magenta at the reference's
// distance. Each masked ink is judged by itself (mode 0) or their total is (mode 1).
class GOVCheckInkCoverageHighlighting : public GprRenderedImageByteStream {
public:
    enum Mode : int32_t { kPerChannel = 0, kTotal = 1 };

    GOVCheckInkCoverageHighlighting(GprRenderedImage* image, int32_t comparison,
                                    double referencePercent, int32_t mode, bool ignoreEmpty);
    ~GOVCheckInkCoverageHighlighting() override;

    GInStream* Clone() override;
    int32_t GetBytesPerPixel() const override { return 3; }
    void ConvertPixels(GBuffer& out) override;

    // The excess of one pixel's values (the stride's channels), -1 when it does not pass.
    double PixelExcess(const double* values) const;
    // The highlight colour of an excess.
    static void ExcessColor(double excess, double referencePercent, uint8_t rgb[3]);

    // "Cyan", "Magenta", "Yellow", "Black", then each preview ink of the image: set when the
    // output preview shows the ink, which it does for every ink.
    static std::vector<bool> MakeInkSelectionMask(GprRenderedImage& image);

private:
    GOVCheckInkCoverageHighlighting(const GOVCheckInkCoverageHighlighting& other) = default;

    int32_t mComparison;
    double mReference;
    std::vector<bool> mMask;
    int32_t mMode;
    bool mIgnoreEmpty;
};

// The overlay of an area of a rendered page: the page below dimmed and without colour, then the
// highlight image, whose black pixels are transparent, placed on the rendered area through the
// inverse of the matrix. A form made in the document; borrowed from the object factory.
GOResource* MakeInkCoverageHighlightForm(GprRenderedImage& image, int32_t comparison,
                                         double referencePercent, const GRectBase<double>& area,
                                         const GMatrix& matrix, GODocument& document, int32_t mode,
                                         bool ignoreEmpty);
