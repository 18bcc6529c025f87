#pragma once

// Resolves the vertices where the overlap map cuts tagged edges: each cut edge gets a split tag
// that ends its source piece at the resolved point. A point shared by the sources is used as it
// is; else the exact crossing of the two source curves near the map's estimate, searched step by
// step around it; else the map's own vertex, kept inside the boxes of the source lines.

#include "graphics/geometry/ADTSegmentIntersection.h"
#include "graphics/planarmap/GMIntersectionEngine.h"

#include <memory>

namespace ADT {
struct TDoublePoint;
}

namespace GeoMapper {
struct TChainSample;
}

namespace CurveApprox {

class TCurveStore;
struct TTagReference;

class TIntersectionEngine : public GeoMapper::TIntersectionEngine {
public:
    explicit TIntersectionEngine(std::shared_ptr<TCurveStore> store);

    // Returns whether the records were resolved (false with neither a grid nor an exact vertex).
    bool ProcessChainRef(GeoMapper::TChainSample* list, const GeoMapper::TGridPoint* point,
                         const GeoMapper::TExactPoint* exact) override;
    // Neither the crossing search nor the base answer reads the records' segments.
    bool ReadsSegments() const override;

    // Off: the crossing search asks the records for every step it tries, also for a curve's
    // own step, which the entry the curve was read from covers (the general path the known
    // steps are checked against).
    static void SetOwnStepsWitnessed(bool on);
    // Off: placing the crossing on a record asks the store again for the source of the record's
    // current entry, which the pairing of the records by their curves has already read (the
    // general path the kept sources are checked against).
    static void SetCurrentEntriesKept(bool on);
    // Off: a crossing curve's step is worked out again from the source interval of the entry
    // it was read from, rather than taken from the entry's step, which made that interval (the
    // general path the entries' steps are checked against).
    static void SetStepsFromEntries(bool on);
    // Off: the crossing tests the two curves' control points for finite values before the
    // numerics test them again, and a split resolves its record's entry again also where it is
    // the current entry, which the pairing of the records by their curves has resolved (the
    // general path the sources read once are checked against).
    static void SetSourcesReadOnce(bool on);
    // Off: the first steps the crossing search tries, both curves' own, have their windows
    // worked out from the steps and are asked whether they are held, rather than taking the
    // intervals of the entries the curves were read from, which are those windows and cover
    // those steps (the general path the kept windows are checked against).
    static void SetOwnWindowsKept(bool on);

private:
    bool ResolveAtSharedPoint(GeoMapper::TChainSample* list);
    bool ResolveAtCrossing(GeoMapper::TChainSample* list);
    // `current`, when given, is the resolved tag of the record's current entry.
    void RecordSplit(GeoMapper::TChainSample& record, const ADT::TDoublePoint* point, int32_t entry,
                     double fraction, bool flag, const TTagReference* current = nullptr);

    std::shared_ptr<TCurveStore> Store_;
    // The source curves' crossings, refilled at every crossing.
    ADT::TIntersections Hits_;
};

} // namespace CurveApprox
