#pragma once

// The receiving end of a map's chain export: an engine gets, vertex by vertex, the list of edge
// ends that meet there and answers which of them continue one input curve. The base engine keeps
// every chain as it is; curve-fitting engines derive from it.

#include "graphics/geometry/GMExactPoint.h"

#include <cstdint>

namespace GeoMapper {

struct TChainSample;

class TIntersectionEngine {
public:
    // Scratch tables of rows x columns for derived engines; all null (and both sizes 0) when a
    // size is 0 or any table cannot be had. Never throws for a size.
    TIntersectionEngine(uint32_t rows, uint32_t columns);
    virtual ~TIntersectionEngine();
    TIntersectionEngine(const TIntersectionEngine&) = delete;
    TIntersectionEngine& operator=(const TIntersectionEngine&) = delete;

    // Answers every record with "keep the chain unchanged": answer index = current index, count 0.
    virtual bool ProcessChain(TChainSample* list);
    // The records of the vertex at `point` (null for a link edge).
    virtual bool ProcessChainAt(TChainSample* list, const TGridPoint* point);
    // The export's entry point: an exact vertex without a grid point is rounded to the grid.
    virtual bool ProcessChainRef(TChainSample* list, const TGridPoint* point,
                                 const TExactPoint* exact);
    // Whether the engine reads the records' segments before and after their end points; the
    // export makes them only for engines that do. True unless an engine says otherwise.
    virtual bool ReadsSegments() const;

    uint32_t Rows = 0;
    uint32_t Columns = 0;
    int32_t* IdTable = nullptr;
    uint8_t* FlagTable = nullptr;
    uint8_t* RowFlags = nullptr;

private:
    void FreeTables();
};

// Whether the current sample of track `other` has a partner in track `reference`, and the
// window in which the two overlap. Any result pointer may be null; nothing is written when the
// answer is false. Indexes outside a track's arrays never match.
bool MatchTracks(const TChainSample& reference, const TChainSample& other, int32_t* partnerIndex,
                 int32_t* otherStart, int32_t* otherEnd, int32_t* middleIndex, double* middleParam,
                 int32_t* windowLowIndex, double* windowLowParam, int32_t* windowHighIndex,
                 double* windowHighParam);

} // namespace GeoMapper
