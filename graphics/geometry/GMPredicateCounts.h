#pragma once

// How often the map's predicates decide in machine arithmetic and how often they fall to big
// integers. Counted only in a build configured with QZV_PREDICATE_COUNTS (the benchmarks read the
// figures); elsewhere the counting statements compile to nothing.

#include <cstdint>

namespace GeoMapper {

struct TPredicateCounts {
    enum TKind {
        kSegmentOrder, // two segments on the sweep line
        kEventOrder,   // two events of the sweep's queue
        kPointAtEvent, // a chain point against the sweep's point
        kDirection,    // two directions leaving one point
        kCrossing,     // whether two neighbouring segments cross
        kCoordinate,   // a coordinate of an exact point against another or an integer
        kOrientation,  // the turn of three points
        kKindCount
    };
    int64_t Fast[kKindCount] = {};
    int64_t Exact[kKindCount] = {};

    int64_t FastTotal() const;
    int64_t ExactTotal() const;
    static const char* Name(int kind);
};

#ifdef QZV_PREDICATE_COUNTS
constexpr bool kCountPredicates = true;
#else
constexpr bool kCountPredicates = false;
#endif

// This thread's figures; reset them by assigning a fresh value.
TPredicateCounts& PredicateCounts();

inline void CountPredicate(TPredicateCounts::TKind kind, bool fast) {
    if constexpr (kCountPredicates) {
        TPredicateCounts& c = PredicateCounts();
        ++(fast ? c.Fast : c.Exact)[kind];
    } else {
        (void)kind;
        (void)fast;
    }
}

} // namespace GeoMapper
