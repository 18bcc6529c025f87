#pragma once

#include "graphics/planarmap/GMInlineVector.h"

#include <cstddef>
#include <cstdint>

namespace GeoMapper {

class TFill;
class TMultiFillPoolFactory;
class TRecordPool;

namespace Input {
struct TChain;
class TObject;
class TObjectData;
class TPath;
} // namespace Input

// How much each input path's winding number changes across one edge.
class TPathWindings {
public:
    struct TEntry {
        const void* Key = nullptr;
        int64_t Delta = 0;
    };

    void Add(const TEntry& entry, int64_t factor);
    // Add(entries[i], 1) for each entry in turn, the keys found through an index of their
    // places where there are many (SetIndexedWindings(false): found one by one, as Add does).
    void AddEach(const TEntry* entries, size_t count);
    void AddAll(const TPathWindings& other, int64_t factor);
    void CombineMax(const TPathWindings& other, int64_t factor);
    void Assign(const TPathWindings& other, int64_t factor);

    uint32_t Size() const { return Entries_.Size(); }
    const TEntry& operator[](uint32_t i) const { return Entries_[i]; }
    bool IsInline() const { return Entries_.IsInline(); }

private:
    TInlineVector<TEntry> Entries_;

    int64_t Find(const void* key) const;
    // Whether `lookups` keys are better found through an index of the entries' places.
    bool FindsThroughIndex(uint32_t lookups) const;
    // combine(delta, factor * other's delta) for each of other's keys found, in turn; the others
    // appended.
    template <typename TCombine>
    void CombineEach(const TPathWindings& other, int64_t factor, TCombine combine);
    void RemoveZeros();
};

// Whether TPathWindings::AddEach, AddAll and CombineMax find many keys through an index of their
// places and drop zero entries in one pass, and TWindingList walks for the places of successive
// objects on from the place found before where they may (all on by default; off: each key and
// place found from the start and each zero entry erased in turn, the general path the results
// are checked against).
void SetIndexedWindings(bool on);

struct TWindingCell {
    int32_t Count = 0;
    int32_t Rule = 0;
    Input::TObject* Object = nullptr;
    TWindingCell* Next = nullptr;
};

// The winding numbers of the objects over one face, topmost object (highest order) first.
class TWindingList {
public:
    TWindingList() = default;
    explicit TWindingList(TRecordPool* cellPool) : CellPool(cellPool) {}

    void InitOuter(TRecordPool* cellPool, const Input::TObjectData& objects);
    static TWindingList* MakeOuter(TRecordPool& listPool, TRecordPool* cellPool,
                                   const Input::TObjectData& objects);

    // Where the walk for an object's place in the list may start: the place found for the
    // object before and that object's order. The list is ordered by descending order, so an
    // object of no higher order has its place at or after it; a place is good until the list
    // is changed other than through the calls that carry it.
    struct TPlace {
        TWindingCell** Link = nullptr;
        int32_t Order = 0;
    };

    void AddPath(const Input::TPath* path, int32_t count, TPlace* place = nullptr);
    // Crossing an edge: forward chains count +direction, reversed ones -direction.
    void AddEdgeChains(const Input::TChain* const* chains, size_t chainCount, int32_t direction,
                       TPlace* place = nullptr);
    void Merge(const TWindingList& other);
    void CopyFrom(const TWindingList& other);
    void Clear();
    bool IsShortFor(int64_t n) const;
    // The pooled fill of the face this list belongs to.
    TFill* ComputeFill(TMultiFillPoolFactory& factory) const;
    size_t CellCount() const;

    TRecordPool* CellPool = nullptr;
    TWindingCell* Head = nullptr;

private:
    void AddObject(Input::TObject* object, int32_t rule, int32_t count, TPlace* place);
    TWindingCell* NewCell(int32_t count, int32_t rule, Input::TObject* object, TWindingCell* next);
    void DeleteCell(TWindingCell* cell);
};

// The fill rule of the path behind an element or hard mask (0 for any other object).
int32_t ObjectRule(const Input::TObject* object);

} // namespace GeoMapper
