#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace GraphicsTools {
namespace Private {

struct FixedLine;
struct ScanEdge;

// Edges filed in per-row buckets from a base row on, taken from blocks of 100: each edge holds
// its bucket, and the table a count per bucket. Edges are filed in the order they are allocated
// (the adders file each edge as they make it). The first and end
// rows are the band the clipped adders clip to; the caller sets them before Prepare. The span
// generators free the buckets and blocks when they end.
class ScanEdgeTable {
public:
    static constexpr int32_t kEdgesPerBlock = 100;
    // More rows than a path within the safe range can span are refused by Prepare.
    static constexpr int64_t kMaxBuckets = int64_t(1) << 22;
    // A table holds at most this many edges (about half a gigabyte): beyond, allocation fails as
    // when memory runs out, and the painting reports it. Millions of wide dashes or dots cannot
    // take all memory.
    static constexpr int64_t kMaxEdges = int64_t(1) << 23;

    ScanEdgeTable();
    ~ScanEdgeTable();
    ScanEdgeTable(const ScanEdgeTable&) = delete;
    ScanEdgeTable& operator=(const ScanEdgeTable&) = delete;

    // Buckets from row FloorToInt(top) - 1, ceil(bottom - top) + 5 of them (pixels); false when
    // they cannot be allocated.
    bool Prepare(double top, double bottom);
    // Frees the buckets and every edge block.
    void Free();

    // The band of rows the clipped adders keep: firstRow up to endRow - 1.
    void SetBand(int32_t firstRow, int32_t endRow);
    int32_t FirstRow() const { return mFirstRow; }
    int32_t EndRow() const { return mEndRow; }

    int32_t BaseRow() const { return mBaseRow; }
    int32_t BucketCount() const { return mBucketCount; }
    int64_t EdgeCount() const { return mEdgeCount; }
    // Every bucket's edges at once, newest first within a bucket: bucket i's are edges[starts[i]]
    // up to edges[starts[i + 1]]. The buckets are emptied. Taken in one pass over the blocks, so
    // that a sweep does not chase each bucket's edges through memory.
    void TakeAllBuckets(std::vector<ScanEdge*>& edges, std::vector<size_t>& starts);

    // A fresh edge, or null when no block could be allocated.
    ScanEdge* AllocateEdge();
    // Files an edge in the bucket of its first row; false when that row has no bucket.
    bool File(ScanEdge* edge, int64_t row);

private:
    struct Block;

    int32_t mFirstRow;
    int32_t mEndRow;
    // The number of edges filed in each bucket.
    uint32_t* mBuckets;
    int32_t mBucketCount;
    int32_t mBaseRow;
    int64_t mEdgeCount;
    Block* mBlocks;
    int32_t mFreeInBlock;
    int64_t mBlockCount;
};

// The edge adders: 1 when the line was filed or is ignored, 0 when no edge could be stored.
int AddCentreEdge(ScanEdgeTable& table, const FixedLine& line);
int AddCentreEdgeClipped(ScanEdgeTable& table, const FixedLine& line);
int AddCoverageEdge(ScanEdgeTable& table, const FixedLine& line);
int AddCoverageEdgeClipped(ScanEdgeTable& table, const FixedLine& line);

} // namespace Private
} // namespace GraphicsTools
