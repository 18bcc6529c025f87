/*
 * Allocates the engine's row-by-column tables, gives plain answers for a linked list of chain
 * samples, and finds where two samples run along each other in opposite directions. The
 * ProcessChain variants pass the list down to one another until ProcessChain fills in the answers.
 * MatchTracks uses no engine state: it works on the two samples alone and hands its results back
 * through pointers.
 */
#include "graphics/planarmap/GMIntersectionEngine.h"

#include "graphics/planarmap/GMChainSample.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace GeoMapper {

namespace {

// a * b bytes, saturated, so an impossible size is refused rather than wrapped.
size_t SaturatedBytes(uint64_t count, uint64_t elementSize) {
    const uint64_t limit = std::numeric_limits<size_t>::max();
    // Dividing avoids forming a product that could wrap. A saturated result exceeds the limit in
    // TryAllocate, so it turns into a null table.
    if (count != 0 && elementSize > limit / count)
        return std::numeric_limits<size_t>::max();
    return size_t(count * elementSize);
}

// Null for sizes no allocation can satisfy, without asking the allocator (which may abort on
// such requests under some runtimes).
void* TryAllocate(size_t bytes) {
    if (bytes == 0 || bytes > size_t(std::numeric_limits<std::ptrdiff_t>::max()))
        return nullptr;
    return std::malloc(bytes);
}

// Takes a 64-bit index so that sums and differences of 32-bit ones can be tested before they are
// narrowed.
bool HasEntry(const TChainSample& t, int64_t i) {
    return t.Values && t.Sides && i >= 0 && i < t.Size;
}

int32_t Clamp32(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

TIntersectionEngine::TIntersectionEngine(uint32_t rows, uint32_t columns) {
    if (rows == 0 || columns == 0)
        return;
    // Two 32-bit factors cannot overflow 64 bits; only the multiplication by the element size can.
    const uint64_t cells = uint64_t(rows) * uint64_t(columns);
    // Largest first, and nothing more once one fails.
    IdTable = static_cast<int32_t*>(TryAllocate(SaturatedBytes(cells, sizeof(int32_t))));
    if (IdTable)
        FlagTable = static_cast<uint8_t*>(TryAllocate(SaturatedBytes(cells, 1)));
    if (FlagTable)
        RowFlags = static_cast<uint8_t*>(TryAllocate(SaturatedBytes(rows, 1)));
    // All tables or none: Rows and Columns are set only once every allocation has succeeded. The
    // memory comes from malloc, so its contents are unset until written.
    if (!IdTable || !FlagTable || !RowFlags) {
        FreeTables();
        return;
    }
    Rows = rows;
    Columns = columns;
}

TIntersectionEngine::~TIntersectionEngine() {
    FreeTables();
}

void TIntersectionEngine::FreeTables() {
    // free accepts null, so this also serves a constructor that got only some of its tables.
    std::free(IdTable);
    std::free(FlagTable);
    std::free(RowFlags);
    IdTable = nullptr;
    FlagTable = nullptr;
    RowFlags = nullptr;
    Rows = 0;
    Columns = 0;
}

bool TIntersectionEngine::ProcessChain(TChainSample* list) {
    for (TChainSample* r = list; r; r = r->Next) {
        // Each sample is answered with its own current index and kept; an empty list succeeds too.
        r->AnswerIndex = r->CurrentIndex;
        r->AnswerCount = 0;
        r->Keep = 1;
    }
    return true;
}

bool TIntersectionEngine::ProcessChainAt(TChainSample* list, const TGridPoint* /*point*/) {
    return ProcessChain(list);
}

bool TIntersectionEngine::ProcessChainRef(TChainSample* list, const TGridPoint* point,
                                          const TExactPoint* exact) {
    // The exact point counts only when no grid point is given. The rounded copy lives just for the
    // call, so its address must not be kept.
    if (exact && !point) {
        const TGridPoint rounded = RoundToGrid(*exact);
        return ProcessChainAt(list, &rounded);
    }
    return ProcessChainAt(list, point);
}

bool TIntersectionEngine::ReadsSegments() const {
    return true;
}

bool MatchTracks(const TChainSample& r, const TChainSample& o, int32_t* partnerIndex,
                 int32_t* otherStart, int32_t* otherEnd, int32_t* middleIndex, double* middleParam,
                 int32_t* windowLowIndex, double* windowLowParam, int32_t* windowHighIndex,
                 double* windowHighParam) {
    if (!HasEntry(o, o.CurrentIndex) || !HasEntry(r, r.CurrentIndex))
        return false;
    // The value identifies what both samples lie on, and zero never matches. A partner in r has
    // o's value on the other side.
    const int32_t v = o.Values[o.CurrentIndex];
    if (v == 0 || r.Values[r.CurrentIndex] == 0)
        return false;
    const uint8_t otherSide = o.Sides[o.CurrentIndex];

    // Upwards from the current sample first: a partner ahead is the likelier continuation.
    const auto matches = [&](int64_t i) {
        return HasEntry(r, i) && r.Values[i] == v && r.Sides[i] != otherSide;
    };
    int64_t e = -1;
    for (int64_t i = r.CurrentIndex; i <= r.HighIndex && i < r.Size; ++i) {
        if (matches(i)) {
            e = i;
            break;
        }
    }
    if (e < 0) {
        for (int64_t i = int64_t(r.CurrentIndex) - 1; i >= r.LowIndex && i >= 0; --i) {
            if (matches(i)) {
                e = i;
                break;
            }
        }
    }
    if (e < 0)
        return false;

    // The tracks run opposite ways, so o's parameter t is 1 - t along r. With o at 0.25 the
    // partner position is 0.75, which is refused if e is r's last window entry and that window
    // ends at 0.5.
    const double otherRest = 1.0 - o.CurrentParam;
    if (e == r.LowIndex && r.LowParam > otherRest)
        return false;
    if (e == r.HighIndex && otherRest > r.HighParam)
        return false;

    int64_t lowIndex;
    double lowParam;
    // Entry j of o faces entry o.CurrentIndex + e - j of r, so o's high end bounds the overlap
    // from below. With o at 5, its window 4 to 7 and e = 10, the overlap can reach from 8 to 11.
    // On equal indices the tighter parameter wins.
    const int64_t a = int64_t(o.CurrentIndex) - o.HighIndex + e;
    if (a < r.LowIndex) {
        lowIndex = r.LowIndex;
        lowParam = r.LowParam;
    } else if (a > r.LowIndex) {
        lowIndex = a;
        lowParam = 1.0 - o.HighParam;
    } else {
        lowIndex = r.LowIndex;
        lowParam = std::max(r.LowParam, 1.0 - o.HighParam);
    }

    int64_t highIndex;
    double highParam;
    const int64_t b = int64_t(o.CurrentIndex) - o.LowIndex + e;
    if (r.HighIndex < b) {
        highIndex = r.HighIndex;
        highParam = r.HighParam;
    } else if (r.HighIndex > b) {
        highIndex = b;
        highParam = 1.0 - o.LowParam;
    } else {
        highIndex = r.HighIndex;
        highParam = std::min(r.HighParam, 1.0 - o.LowParam);
    }

    // The same mapping applied to o's whole extent instead of its window, cut to the entries r
    // has. For o.CurrentIndex 5, o.Size 9 and e = 10 it runs from 7 to at most 15.
    const int64_t start = std::max<int64_t>(0, int64_t(o.CurrentIndex) - o.Size + 1 + e);
    int64_t end = int64_t(o.CurrentIndex) + e;
    if (end >= r.Size)
        end = int64_t(r.Size) - 1;

    const int64_t current = r.CurrentIndex;
    // r's current position must lie inside the overlap. An empty overlap fails here as well, since
    // no position is both above its low end and below its high end.
    if (current < lowIndex || (current == lowIndex && lowParam > r.CurrentParam))
        return false;
    if (current > highIndex || (current == highIndex && r.CurrentParam > highParam))
        return false;

    int64_t middle;
    double middleAt;
    if (e == current) {
        middle = e;
        // Halfway between both positions on one entry: r at 0.2 and o at 0.4, which is 0.6 along
        // r, meet at 0.4.
        middleAt = r.CurrentParam + (1.0 - o.CurrentParam - r.CurrentParam) * 0.5;
    } else {
        const int64_t d = e > current ? e - current : current - e;
        // Across entries only the indices count. From 6 to 10 the middle is entry 8 at 0.5; from 6
        // to 9 it is the end of entry 7, at 1.0.
        middle = std::min(e, current) + d / 2;
        middleAt = d % 2 == 0 ? 0.5 : 1.0;
    }

    // Results are written only on success, and a caller may pass null for those it does not want.
    if (partnerIndex)
        *partnerIndex = Clamp32(e);
    if (otherStart)
        *otherStart = Clamp32(start);
    if (otherEnd)
        *otherEnd = Clamp32(end);
    if (middleIndex)
        *middleIndex = Clamp32(middle);
    if (middleParam)
        *middleParam = middleAt;
    if (windowLowIndex)
        *windowLowIndex = Clamp32(lowIndex);
    if (windowLowParam)
        *windowLowParam = lowParam;
    if (windowHighIndex)
        *windowHighIndex = Clamp32(highIndex);
    if (windowHighParam)
        *windowHighParam = highParam;
    return true;
}

} // namespace GeoMapper
