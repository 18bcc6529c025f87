/*
 * Fills the gaps that thin, flat parts of a path leave when no pixel centre falls inside them.
 * AddCentreEdgeRecorded feeds each line both to the edge table and to the recorder, which keeps a
 * running signed area and the lines that are not steep. Once the converter holds its result,
 * DropoutPass takes such lines and the sign of the area, looks for columns where two opposite
 * edges lie at most a pixel apart with nothing covered, and unites a pixel for each such column
 * with the result.
 */
#include "graphics/raster/DropoutRecorder.h"

#include "graphics/raster/Ress.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/ScanEdgeTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_set>
#include <utility>

namespace GraphicsTools {
namespace Private {

DropoutRecorder::DropoutRecorder(int64_t baseY) : mOrientation(0), mBaseY(baseY) {}

// Clamping keeps the sign, which is all that DropoutPass reads of the value.
int64_t DropoutRecorder::Orientation() const {
    constexpr __int128 kLow = std::numeric_limits<int64_t>::min();
    constexpr __int128 kHigh = std::numeric_limits<int64_t>::max();
    return int64_t(std::min(kHigh, std::max(kLow, mOrientation)));
}

// Each line adds twice the signed area between itself and the base y. Around a closed path the x0
// - x1 terms sum to zero, so the choice of base affects the rounding but not the exact area.
void DropoutRecorder::Record(const FixedLine& line) {
    const int64_t x0 = line.x0, y0 = line.y0, x1 = line.x1, y1 = line.y1;
    // Coordinates to the ends of 32 bits make products past 64 bits, and many such lines sums
    // past them: both are formed in 128 bits.
    mOrientation += (__int128(y0 + y1 - 2 * mBaseY) * (x0 - x1) + 2048) >> 12;
    const int64_t dx = x1 - x0 < 0 ? x0 - x1 : x1 - x0;
    const int64_t dy = y1 - y0 < 0 ? y0 - y1 : y1 - y0;
    // A line is kept when its height is at most three times its width: 1 across and 3 down stays,
    // 1 across and 4 down does not.
    if (!(3 * dx < dy))
        mLines.push_back(line);
}

int AddCentreEdgeRecorded(ScanEdgeTable& table, DropoutRecorder& recorder, const FixedLine& line) {
    const int result = AddCentreEdge(table, line);
    // The line is recorded whatever AddCentreEdge returned.
    recorder.Record(line);
    return result;
}

namespace {

int64_t DropoutRecorderPixelKey(int64_t column, int64_t row) {
    // The row passes through uint32_t so that a negative one does not spread its sign bits over
    // the column: column 1, row -1 gives 0x1FFFFFFFF.
    return int64_t(uint64_t(uint32_t(int32_t(column))) << 32 | uint32_t(int32_t(row)));
}

// The pixels joined to the region: runs along each row, united pairwise so that the work grows
// with the pixels times the logarithm of their count, not with their square.
Ress DropoutRecorderUnite(const Ress& region, std::vector<std::pair<int32_t, int32_t>>& pixels) {
    // Pairs are (row, column), so sorting puts the columns of a row side by side: row 5 with
    // columns 3, 4, 5 and 8 gives two rectangles, 3 to 6 and 8 to 9.
    std::sort(pixels.begin(), pixels.end());
    std::vector<Ress> pieces;
    pieces.push_back(region);
    for (size_t i = 0; i < pixels.size();) {
        size_t j = i + 1;
        while (j < pixels.size() && pixels[j].first == pixels[i].first &&
               pixels[j].second == pixels[j - 1].second + 1)
            ++j;
        pieces.push_back(MakeRectRegion(pixels[i].second, pixels[i].first,
                                        pixels[j - 1].second + 1, pixels[i].first + 1));
        i = j;
    }
    while (pieces.size() > 1) {
        std::vector<Ress> next;
        next.reserve(pieces.size() / 2 + 1);
        for (size_t i = 0; i + 1 < pieces.size(); i += 2)
            next.push_back(pieces[i].Unite(pieces[i + 1]));
        if (pieces.size() % 2 == 1)
            next.push_back(pieces.back());
        pieces.swap(next);
    }
    return pieces.front();
}

} // namespace

void DropoutPass(ScanConverter& converter, const std::vector<FixedLine>& lines,
                 int64_t orientation) {
    if (converter.Result().IsNull())
        return;
    // A pixel joined counts as covered for the columns after it; the joined pixels enter the
    // region together at the end.
    const Ress& filled = converter.Result();
    std::unordered_set<int64_t> joined;
    std::vector<std::pair<int32_t, int32_t>> pixels;
    auto covered = [&](int64_t c, int64_t r) {
        return filled.Contains(int32_t(c), int32_t(r)) ||
               joined.count(DropoutRecorderPixelKey(c, r)) != 0;
    };
    std::vector<FixedLine> oriented(lines);
    // With a simple outline, lines running right to left now form its larger-y side whichever way
    // it was wound, and lines running left to right the smaller-y side.
    if (orientation < 0) {
        for (FixedLine& l : oriented)
            l = {l.x1, l.y1, l.x0, l.y0};
    }
    for (const FixedLine& line : oriented) {
        const int64_t x0 = line.x0, y0 = line.y0, x1 = line.x1, y1 = line.y1;
        if (!(x1 < x0))
            continue;
        // These are the columns whose centres lie in [x1, x0): with x1 = 2048 and x0 = 6144 only
        // column 0 remains, as the centre of column 1 is exactly x0.
        const int64_t firstColumn = ((x0 + 2047) >> 12) - 1;
        const int64_t lastColumn = (x1 + 2047) >> 12;
        if (firstColumn < lastColumn)
            continue;
        const int64_t s = int64_t(std::round(double(y0 - y1) / double(x0 - x1) * 4096.0));
        for (int64_t c = firstColumn; c >= lastColumn; --c) {
            const int64_t centre = c * 4096 + 2048;
            const int64_t y = y1 + (((centre - x1) * s + 2048) >> 12);
            const int64_t r = y >> 12;
            if (covered(c, r) || covered(c, r - 1))
                continue;
            // m ends as the largest y among the opposite edges at this centre that are no more
            // than half a pixel past the line.
            int64_t m = -40960000;
            for (const FixedLine& other : oriented) {
                const int64_t ox0 = other.x0, oy0 = other.y0, ox1 = other.x1, oy1 = other.y1;
                if (!(ox0 < ox1) || !(ox0 <= centre && centre < ox1))
                    continue;
                const int64_t oy =
                    oy0 + (((((oy1 - oy0) * 4096) / (ox1 - ox0)) * (centre - ox0) + 2048) >> 12);
                if (oy <= y + 2048 && oy > m)
                    m = oy;
            }
            if (y - m <= 4096) {
                // The row holding the middle between the two edges: m = 43500 and y = 44500 add up
                // to 88000, which shifts to 21 and halves to 10.
                const int32_t row = int32_t(((m + y) >> 12) / 2);
                if (joined.insert(DropoutRecorderPixelKey(c, row)).second)
                    pixels.emplace_back(row, int32_t(c));
            }
        }
    }
    if (!pixels.empty())
        converter.Result() = DropoutRecorderUnite(filled, pixels);
}

} // namespace Private
} // namespace GraphicsTools
