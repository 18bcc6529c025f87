// Fuzzed rows of ink values and window sizes through the ink-coverage scanner: the first bytes
// choose the source's size, the values per pixel, whether they are summed, the comparison, the
// reference, the empty and additive flags, the window and a row to deliver short; the rest are
// the values (a byte b is b / 200, so values pass 1). Every run must end with hits inside the
// source or with the exception of a bad row, and the first find must agree with the full one.
#include "FuzzSupport.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "visitors/services/GOInkChannelSelection.h"
#include "visitors/services/GOVImageInksRowIterator.h"
#include "visitors/services/GOVInkCoverageScanner.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

class FuzzRows : public GOVImageInksRowIterator {
public:
    FuzzRows(const std::vector<std::vector<double>>& rows, int32_t width,
             const GOInkChannelSelection& selection)
        : GOVImageInksRowIterator(selection), mRows(rows), mWidth(width) {}
    bool NextRow(GTable<double>& row) override {
        row.RemoveAll();
        if (mNext >= mRows.size())
            return false;
        for (const double v : mRows[mNext++])
            row.Append(v);
        return true;
    }
    int32_t RowLength() const override { return mWidth; }
    void Rewind() override { mNext = 0; }

private:
    const std::vector<std::vector<double>>& mRows;
    int32_t mWidth;
    size_t mNext = 0;
};

uint8_t Take(const uint8_t*& data, size_t& size) {
    if (size == 0)
        return 0;
    --size;
    return *data++;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int32_t width = 1 + Take(data, size) % 48;
    const int32_t height = 1 + Take(data, size) % 48;
    const int32_t channels = 1 + Take(data, size) % 5;
    const uint8_t flags = Take(data, size);
    const int32_t comparison = Take(data, size) % 8;
    const double percent = Take(data, size) * 2.0;
    const int32_t windowWidth = Take(data, size) % 56;
    const int32_t windowHeight = Take(data, size) % 56;
    const int32_t shortRow = Take(data, size);
    const uint8_t maskBits = Take(data, size);

    GOInkChannelSelection selection;
    selection.mChannelCount = channels;
    selection.mSum = (flags & 1) != 0;
    selection.mMode = (flags >> 3) % 3;
    for (int32_t c = 0; c < channels; ++c)
        selection.mMask.push_back(((maskBits >> c) & 1) != 0);
    const int32_t valuesPerPixel = selection.ValuesPerPixel();

    std::vector<std::vector<double>> rows;
    rows.resize(size_t(height));
    for (int32_t y = 0; y < height; ++y) {
        const int32_t length = y == shortRow ? width * valuesPerPixel - 1 : width * valuesPerPixel;
        for (int32_t i = 0; i < length; ++i)
            rows[size_t(y)].push_back(Take(data, size) / 200.0);
    }
    const bool ignoreEmpty = (flags & 2) != 0;
    const bool additive = (flags & 4) != 0;

    GOVInkCoverageScanner scanner;
    scanner.Init(std::make_unique<FuzzRows>(rows, width, selection),
                 std::make_unique<FuzzRows>(rows, width, selection), width, height, comparison,
                 percent, 0, ignoreEmpty, additive);
    bool first = false;
    bool firstFailed = false;
    try {
        first = scanner.FindFirst(windowWidth, windowHeight);
    } catch (const GException& e) {
        Check(e.GetErrorId() == GOVInkCoverageScanner::kBadRow);
        firstFailed = true;
    }
    GTable<GOVInkCoverageScanner::Region> regions;
    try {
        scanner.FindAll(windowWidth, windowHeight, regions);
    } catch (const GException& e) {
        Check(e.GetErrorId() == GOVInkCoverageScanner::kBadRow);
        // The full scan reads every row that the first one read, and more.
        Check(shortRow < height);
        return 0;
    }
    Check(!firstFailed);
    Check(first == (regions.GetCount() > 0));
    const int32_t w = windowWidth < 1 ? 1 : windowWidth;
    const int32_t h = windowHeight < 1 ? 1 : windowHeight;
    for (int32_t i = 0; i < regions.GetCount(); ++i) {
        Check(regions[i].GetCount() > 0);
        for (int32_t j = 0; j < regions[i].GetCount(); ++j) {
            const GOVInkCoverageScanner::Rect& r = regions[i][j];
            Check(r.mX0 >= 0 && r.mY0 >= 0 && r.mX1 <= width && r.mY1 <= height);
            Check(r.mX1 - r.mX0 >= w && r.mY1 - r.mY0 >= h);
        }
    }
    return 0;
}
