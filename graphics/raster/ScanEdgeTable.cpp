/*
 * Turns lines into edge records and files them by the row they start in, for the sweeps that walk
 * the rows. An adder puts the line's top end first, cuts it to the band if it is a clipped one,
 * and works out the first x, the step and the row count in units of 1/4096 pixel. Prepare must
 * come before the adders, since File refuses a row without a bucket. Edge pointers hold until
 * Free.
 */
#include "graphics/raster/ScanEdgeTable.h"

#include "graphics/raster/FixedLine.h"
#include "graphics/raster/RasterGeometry.h"
#include "graphics/raster/ScanEdge.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace GraphicsTools {
namespace Private {

struct ScanEdgeTable::Block {
    Block* next;
    ScanEdge edges[kEdgesPerBlock];
};

namespace {

constexpr int64_t kEdgeUnit = 4096;

// Rounds half away from zero, kept inside the 64-bit range. As std::round, without its library
// call: below 2^52 the truncation and the remainder are exact, and beyond that every double is
// a whole number.
int64_t RoundEdgeValue(double v) {
    // NaN, and below it values too large, are settled before the cast to int64_t, which is
    // undefined for them.
    if (v != v)
        return 0;
    if (v >= 9.0e18)
        return int64_t(9000000000000000000);
    if (v <= -9.0e18)
        return -int64_t(9000000000000000000);
    const int64_t t = int64_t(v);
    const double rest = v - double(t);
    return t + int64_t(rest >= 0.5) - int64_t(rest <= -0.5);
}

int64_t AbsEdgeValue(int64_t v) {
    return v < 0 ? -v : v;
}

// Files a centre edge between its top (xt, yt) and bottom (xb, yb), yt < yb.
int FileCentreEdge(ScanEdgeTable& table, int64_t xt, int64_t yt, int64_t xb, int64_t yb,
                   int8_t direction) {
    // The first row whose centre, 2048 into the row, is not above yt: 2048 gives row 0, 2049 gives
    // row 1. The same sum on yb makes the end exclusive, so an edge ending at a point and one
    // starting there share no row.
    const int64_t firstRow = (yt + 2047) >> 12;
    const int64_t rows = ((yb + 2047) >> 12) - firstRow;
    if (rows <= 0)
        return 1;
    const int64_t v = RoundEdgeValue(double(xb - xt) / double(yb - yt) * 4096.0);
    const int64_t d = firstRow * kEdgeUnit + 2048 - yt;
    int64_t x = 0;
    // Below 64 pixels a row the product fits in 64 bits; a larger slope, clamped only at 9e18,
    // could overflow it, so doubles are used.
    if (AbsEdgeValue(v) < 262144)
        x = xt + ((v * d + 2048) >> 12);
    else
        x = xt + RoundEdgeValue(double(d) * double(v) / 4096.0);
    ScanEdge* edge = table.AllocateEdge();
    if (!edge)
        return 0;
    edge->rows = rows;
    // The sweep shifts x0 right by 12, so the 2047 picks the first pixel whose centre is not left
    // of the edge: 2048 gives pixel 0, 2049 pixel 1.
    edge->x0 = x + 2047;
    edge->x1 = 0;
    edge->slope = v;
    edge->partialStep = 0;
    edge->direction = direction;
    edge->kind = ScanEdge::kWide;
    return table.File(edge, firstRow) ? 1 : 0;
}

int FileCoverageEdge(ScanEdgeTable& table, int64_t xt, int64_t yt, int64_t xb, int64_t yb,
                     int8_t direction, bool cutAtEnd) {
    const int64_t g = yt >> 12;
    const int64_t h = (yb - 1) >> 12;
    const int64_t e = (yb & 4095) == 0 ? 1 : 0;
    // Two for each row after the first, plus one if the bottom lies on a row boundary; each
    // advance takes two off. From yt = 1000, yb = 9000 gives 4, so rows 0 to 2; yb = 8192 gives 3,
    // which is down to 1 in the last row and still turns the winding there, where 0 would not.
    const int64_t rows = 2 * (h - g) + e;
    const double t = yb > yt ? double(xb - xt) / double(yb - yt) : 0.0;
    ScanEdge* edge = table.AllocateEdge();
    if (!edge)
        return 0;
    edge->rows = rows < 0 ? 0 : rows;
    edge->direction = direction;
    if (g == h || std::fabs(t) >= 500000) {
        edge->kind = ScanEdge::kWide;
        edge->x0 = (xt < xb ? xt : xb) + 2047;
        edge->x1 = (xt < xb ? xb : xt) + 2047;
        edge->slope = 0;
        edge->partialStep = 0;
        return table.File(edge, g) ? 1 : 0;
    }
    const int64_t v = RoundEdgeValue(t * 4096);
    const int64_t ft = yt & 4095, fb = yb & 4095;
    // More than one pixel across per row: the edge holds the x range it covers, at first from its
    // top to the end of the first row.
    if (AbsEdgeValue(v) > 4096) {
        const int64_t atTop = xt;
        const int64_t atRowEnd = xt + RoundEdgeValue(double(4096 - ft) * t);
        edge->kind = ScanEdge::kWide;
        edge->x0 = (atTop < atRowEnd ? atTop : atRowEnd) + 2047;
        edge->x1 = (atTop < atRowEnd ? atRowEnd : atTop) + 2047;
        edge->slope = v;
        // The step into the last row: a full one if the edge runs to that row's end, else only the
        // part above the bottom.
        edge->partialStep = (e == 1 || cutAtEnd) ? v : RoundEdgeValue(double(fb) * t);
    } else if (v == 0) {
        edge->kind = ScanEdge::kVertical;
        edge->x0 = edge->x1 = xt;
        edge->slope = 0;
        edge->partialStep = 0;
    } else {
        const int64_t gx = xt + RoundEdgeValue(double(4096 - ft) * t);
        const int64_t half = v / 2;
        edge->kind = ScanEdge::kSteepFirstRow;
        // The sample is the x at the row's centre, or the top end when the edge starts at or below
        // the centre. x1 holds the next row's sample, which the first advance moves into x0.
        edge->x0 = ft < 2048 ? gx - half : xt;
        edge->x1 =
            (h == g + 1 && fb < 2048) ? gx + RoundEdgeValue(double(fb >> 1) * t) : gx + v - half;
        edge->slope = v;
        edge->partialStep = RoundEdgeValue(double(fb >> 1) * t);
    }
    return table.File(edge, g) ? 1 : 0;
}

struct OrientedEdgeLine {
    int64_t xt, yt, xb, yb;
    int8_t direction;
};

// Top end first. Which end is on top is data (a stroke's pieces run every way), so the ends are
// chosen with masks rather than a branch.
OrientedEdgeLine OrientEdgeLine(const FixedLine& line) {
    // All ones when the line runs down or is level, else zero. A line from y = 5000 to y = 1000
    // gives zero, so its second end becomes the top and its direction is -1.
    const int64_t down = -int64_t(line.y0 <= line.y1);
    const auto choose = [down](int64_t ifDown, int64_t ifUp) {
        return (ifDown & down) | (ifUp & ~down);
    };
    return {choose(line.x0, line.x1), choose(line.y0, line.y1), choose(line.x1, line.x0),
            choose(line.y1, line.y0), int8_t(choose(1, -1))};
}

} // namespace

ScanEdgeTable::ScanEdgeTable()
    : mFirstRow(0), mEndRow(0), mBuckets(nullptr), mBucketCount(0), mBaseRow(0), mEdgeCount(0),
      mBlocks(nullptr), mFreeInBlock(0), mBlockCount(0) {}

ScanEdgeTable::~ScanEdgeTable() {
    Free();
}

void ScanEdgeTable::SetBand(int32_t firstRow, int32_t endRow) {
    mFirstRow = firstRow;
    mEndRow = endRow;
}

bool ScanEdgeTable::Prepare(double top, double bottom) {
    // Drops an earlier sweep's storage; Free leaves the band as it is, so a SetBand made before
    // still holds.
    Free();
    if (!std::isfinite(top) || !std::isfinite(bottom))
        return false;
    const double count = std::ceil(bottom - top) + 5;
    if (!(count >= 1 && count <= double(kMaxBuckets)))
        return false;
    const int64_t base = int64_t(FloorToInt(top)) - 1;
    mBaseRow = base < INT32_MIN ? INT32_MIN : int32_t(base);
    mBucketCount = int32_t(count);
    mBuckets = static_cast<uint32_t*>(std::calloc(size_t(mBucketCount), sizeof(uint32_t)));
    if (!mBuckets) {
        mBucketCount = 0;
        return false;
    }
    mEdgeCount = 0;
    return true;
}

void ScanEdgeTable::Free() {
    std::free(mBuckets);
    mBuckets = nullptr;
    mBucketCount = 0;
    mEdgeCount = 0;
    while (mBlocks) {
        Block* next = mBlocks->next;
        delete mBlocks;
        mBlocks = next;
    }
    mFreeInBlock = 0;
    mBlockCount = 0;
}

ScanEdge* ScanEdgeTable::AllocateEdge() {
    if (mFreeInBlock == 0) {
        // Only whole blocks are added: 83886 of them, 8388600 edges, are the most that fit under
        // kMaxEdges.
        if ((mBlockCount + 1) * kEdgesPerBlock > kMaxEdges)
            return nullptr;
        Block* block = new (std::nothrow) Block;
        if (!block)
            return nullptr;
        block->next = mBlocks;
        mBlocks = block;
        ++mBlockCount;
        mFreeInBlock = kEdgesPerBlock;
    }
    ScanEdge* const edge = &mBlocks->edges[kEdgesPerBlock - mFreeInBlock--];
    // The other fields are left for the adder to fill; -1 keeps an edge that File refuses out of
    // TakeAllBuckets.
    edge->bucket = -1;
    return edge;
}

void ScanEdgeTable::TakeAllBuckets(std::vector<ScanEdge*>& edges, std::vector<size_t>& starts) {
    // Running sums of the counts: buckets of 2, 0 and 1 edges give starts 0, 2, 2, 3.
    starts.assign(size_t(mBucketCount) + 1, 0);
    for (int32_t i = 0; i < mBucketCount; ++i)
        starts[size_t(i) + 1] = starts[size_t(i)] + mBuckets[i];
    edges.resize(starts.back());
    // The blocks newest first, each from its last edge back: the newest edge first within each
    // bucket, as the edges were filed in the order they were allocated.
    std::vector<size_t> next(starts.begin(), starts.end() - 1);
    int32_t used = kEdgesPerBlock - mFreeInBlock;
    for (Block* block = mBlocks; block; block = block->next, used = kEdgesPerBlock)
        for (int32_t k = used - 1; k >= 0; --k) {
            ScanEdge* const e = &block->edges[k];
            if (e->bucket >= 0)
                edges[next[size_t(e->bucket)]++] = e;
        }
    std::fill(mBuckets, mBuckets + mBucketCount, 0u);
    mEdgeCount = 0;
}

bool ScanEdgeTable::File(ScanEdge* edge, int64_t row) {
    const int64_t index = row - mBaseRow;
    if (!mBuckets || index < 0 || index >= mBucketCount)
        return false;
    edge->bucket = int32_t(index);
    ++mBuckets[index];
    ++mEdgeCount;
    return true;
}

int AddCentreEdge(ScanEdgeTable& table, const FixedLine& line) {
    if (line.y0 == line.y1)
        return 1;
    const OrientedEdgeLine l = OrientEdgeLine(line);
    return FileCentreEdge(table, l.xt, l.yt, l.xb, l.yb, l.direction);
}

int AddCentreEdgeClipped(ScanEdgeTable& table, const FixedLine& line) {
    if (line.y0 == line.y1)
        return 1;
    OrientedEdgeLine l = OrientEdgeLine(line);
    const int64_t top = int64_t(table.FirstRow()) * kEdgeUnit;
    const int64_t end = int64_t(table.EndRow()) * kEdgeUnit;
    if (l.yt >= end || top >= l.yb)
        return 1;
    if (l.yt < top) {
        l.xt += RoundEdgeValue(double(top - l.yt) / double(l.yb - l.yt) * double(l.xb - l.xt));
        l.yt = top;
    }
    // Cut one unit short of the band's end: with end row 10, yb = 40959 still takes in the centre
    // of row 9. The top is cut first, as this step measures from the moved top.
    if (l.yb >= end) {
        l.xb = l.xt +
               RoundEdgeValue(double(end - 1 - l.yt) / double(l.yb - l.yt) * double(l.xb - l.xt));
        l.yb = end - 1;
    }
    if (l.yb <= l.yt)
        return 1;
    return FileCentreEdge(table, l.xt, l.yt, l.xb, l.yb, l.direction);
}

int AddCoverageEdge(ScanEdgeTable& table, const FixedLine& line) {
    const OrientedEdgeLine l = OrientEdgeLine(line);
    // A level line on a row boundary touches no row; one inside a row is kept, as it covers pixels
    // there.
    if (l.yt == l.yb && (l.yt & 4095) == 0)
        return 1;
    return FileCoverageEdge(table, l.xt, l.yt, l.xb, l.yb, l.direction, false);
}

int AddCoverageEdgeClipped(ScanEdgeTable& table, const FixedLine& line) {
    OrientedEdgeLine l = OrientEdgeLine(line);
    if (l.yt == l.yb && (l.yt & 4095) == 0)
        return 1;
    const int64_t firstRow = table.FirstRow(), endRow = table.EndRow();
    const int64_t top = firstRow * kEdgeUnit, end = endRow * kEdgeUnit;
    if (l.yt >= end || top >= l.yb)
        return 1;
    if (l.yt < top) {
        const double t = double(l.xb - l.xt) / double(l.yb - l.yt);
        if (std::fabs(t) < 500000) {
            l.xt += RoundEdgeValue(double(firstRow - (l.yt >> 12)) * 4096.0 * t) -
                    RoundEdgeValue(double(l.yt & 4095) * t);
        } else {
            l.xt += RoundEdgeValue((double(firstRow) - double(l.yt) / 4096.0) /
                                   (double(l.yb - l.yt) / 4096.0) * double(l.xb - l.xt));
        }
        l.yt = top;
    }
    bool cut = false;
    if (l.yb > end) {
        l.xb = l.xt + RoundEdgeValue((double(endRow) - double(l.yt) / 4096.0) /
                                     (double(l.yb - l.yt) / 4096.0) * double(l.xb - l.xt));
        // Cut on the boundary itself, unlike a centre edge, so that the edge counts as running
        // through the band's last row and turns the winding there.
        l.yb = end;
        cut = true;
    }
    return FileCoverageEdge(table, l.xt, l.yt, l.xb, l.yb, l.direction, cut);
}

} // namespace Private
} // namespace GraphicsTools
