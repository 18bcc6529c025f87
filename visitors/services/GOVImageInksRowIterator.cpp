/*
 * Folds rows of interleaved ink values into one sum per pixel, the step both row readers share
 * when their selection asks for sums.
 */
#include "visitors/services/GOVImageInksRowIterator.h"

#include "core/containers/GTable.h"

#include <vector>

GOVImageInksRowIterator::~GOVImageInksRowIterator() = default;

// Sums go after whatever the table already holds, so a reader that wants only the new row empties
// it first. For a pixel of 0.1, 0.2, 0.3 and 0.4 with only channels 0 and 3 counted the sum is
// 0.5; with no channel counted it is 0.
void GOVImageInksRowIterator::SumSelectedChannels(const GOInkChannelSelection& selection,
                                                  const double* values, int32_t pixels,
                                                  GTable<double>& sums) {
    const int32_t channels = selection.mChannelCount;
    const int32_t first = sums.GetCount();
    sums.Resize(first + pixels);
    double* out = sums.GetElements() + first;
    if (selection.mMode == GOInkChannelSelection::kAllChannels) {
        for (int32_t p = 0; p < pixels; ++p) {
            const double* pixel = values + int64_t(p) * channels;
            double sum = 0;
            int32_t c = 0;
            // Four at a time: the usual CMYK pixel is one step.
            for (; c + 4 <= channels; c += 4)
                sum += (pixel[c] + pixel[c + 1]) + (pixel[c + 2] + pixel[c + 3]);
            for (; c < channels; ++c)
                sum += pixel[c];
            out[p] = sum;
        }
        return;
    }
    std::vector<int32_t> counted;
    for (int32_t c = 0; c < channels; ++c)
        if (selection.IsCounted(c))
            counted.push_back(c);
    for (int32_t p = 0; p < pixels; ++p) {
        const double* pixel = values + int64_t(p) * channels;
        double sum = 0;
        for (const int32_t c : counted)
            sum += pixel[c];
        out[p] = sum;
    }
}
