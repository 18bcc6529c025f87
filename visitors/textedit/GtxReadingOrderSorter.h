#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSmartPtr.h"

#include <cstdint>
#include <vector>

class GtxTextLineRecord;

// A record placed for sorting: its box and start point in page space, snapped to the grid.
struct GtxReadingOrderNode {
    GSmartPtr<GtxTextLineRecord> mRecord;
    GRectBase<double> mBox;
    GPointBase<double> mStart;
};

// Puts text records into reading order by cutting the page again and again into bands of rows and
// columns; within a band that no longer splits, records are read top to bottom and, on one
// baseline, left to right.
class GtxReadingOrderSorter {
public:
    using RecordTable = GTable<GSmartPtr<GtxTextLineRecord>>;

    // Borrows the table, which Sort reorders in place.
    explicit GtxReadingOrderSorter(RecordTable& records);

    void Sort();

    double GetGrid() const { return mGrid; }
    const std::vector<GtxReadingOrderNode>& GetNodes() const { return mNodes; }

private:
    // Records first to last (the nodes' indices), cut into rows or columns; single when the
    // band was the one group of the cut before.
    struct Band {
        int32_t first;
        int32_t last;
        bool single;
        bool rows;
    };

    void Cut(int32_t first, int32_t last, bool single, bool rows);
    double Snap(double value) const;

    RecordTable& mRecords;
    double mGrid;
    std::vector<GtxReadingOrderNode> mNodes;
    std::vector<Band> mBands;
};
