/*
 * Sums and names the per-kind predicate counters, which live in one instance per thread, so
 * counting needs no lock and a total covers the calling thread alone.
 */
#include "graphics/geometry/GMPredicateCounts.h"

namespace GeoMapper {

int64_t TPredicateCounts::FastTotal() const {
    int64_t sum = 0;
    for (int64_t v : Fast)
        sum += v;
    return sum;
}

int64_t TPredicateCounts::ExactTotal() const {
    int64_t sum = 0;
    for (int64_t v : Exact)
        sum += v;
    return sum;
}

const char* TPredicateCounts::Name(int kind) {
    // Indexed by TKind, so the strings must keep the enum's order.
    static const char* const kNames[kKindCount] = {"segment_order", "event_order", "point_at_event",
                                                   "direction",     "crossing",    "coordinate",
                                                   "orientation"};
    return kind >= 0 && kind < kKindCount ? kNames[kind] : "";
}

TPredicateCounts& PredicateCounts() {
    static thread_local TPredicateCounts counts;
    return counts;
}

} // namespace GeoMapper
